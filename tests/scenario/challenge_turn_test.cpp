// A challenge turn on the real game headless: the board opened on a match record written as the
// match manager writes it, the turn started as the start panel's play button starts it, and the
// board's pieces driven through the bus and through taps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "Main_ids.hpp"
#include "app_stage_wendrake_ids.hpp"
#include "conect/mc_app42_ids.hpp"
#include "conect/mc_flurry_ids.hpp"
#include "display/alertas/alert_game_ids.hpp"
#include "display/alertas/alert_multiplayer_pause_ids.hpp"
#include "display/elements/mc_ficha_physic_ids.hpp"
#include "display/elements/mc_ficha_physic_multiplayer.hpp"
#include "display/huds/hud_single_powerups_ids.hpp"
#include "display/keyboard/mc_submit_word_ids.hpp"
#include "display/keyboard/mc_submit_word_multiplayer_ids.hpp"
#include "engine/bag.hpp"
#include "managers/manager_achieves_ids.hpp"
#include "managers/manager_challenge_keys.hpp"
#include "managers/manager_levels_ids.hpp"
#include "managers/match_keys.hpp"
#include "screens/zamp_game_multiplayer.hpp"
#include "screens/zamp_game_single_ids.hpp"
#include "support/game_harness.hpp"

namespace {

using test_support::game_harness;

// Handlers run inside send(): several tests read the data store on the next line, with no frame
// run in between.
EventCentral& bus() {
    return EventCentral::getInstance();
}

// Counts whole-entry matches, so "VERIFICA_WORD:bien" is counted apart from any other id of the
// same event. The cast to int lets the result be compared with plain int literals.
int count(const std::vector<std::string>& log, const std::string& entry) {
    return static_cast<int>(std::count(log.begin(), log.end(), entry));
}

// Joins the items of a stored list into one string, so {"C", "A", "T"} reads as "CAT". A key that
// holds no list gives "", the same as an empty list, so a check against "" does not tell the two
// apart.
std::string letters_of(const engine::bag& d, std::string_view key) {
    std::string out;
    if (auto l = d.get_list(key))
        for (const auto& v : *l) out += v.as_text();
    return out;
}

// Shared set-up of the turn tests. The usual order is open(), which writes the match record and
// sends open_game, then start(), then spell() or bus events. Tests read the outcome from three
// places: the data store through d(), the board's own objects, and the events that rec has logged.
class challenge_turn : public ::testing::Test {
protected:
    // Members are built in the order of their declaration, not of this list. The harness g stands
    // before board in the class, so g.app exists when the module is looked up; swapping the two
    // declarations would break this.
    challenge_turn() : board(find_module<zamp_game_multiplayer>(*g.app)) {}

    engine::bag& d() { return g.datos(); }
    // The design width, which the board lays out on.
    double W() { return d().get_real(Main_keys::screenWidth); }

    // The record of a match as the match manager leaves it before "open_game": the local player
    // first (a new match) or second (a loaded one).
    void record(bool local_first, std::int64_t seconds = 60, std::int64_t letters = 3) {
        // The id "me" is what marks the local side: it is compared with player_1_id and
        // player_2_id, so the two branches below must put "me" on exactly one of them.
        d().set(mc_app42_keys::localPlayer_id, "me");
        d().set(match_keys::isNewMatch, local_first);
        d().set(match_keys::challenge_time, seconds);
        d().set(match_keys::challenge_letters, letters);
        // The list holds the seconds at index 0 and the letters at index 1, the same two numbers
        // as the separate keys above; the settings test reads them back by these positions.
        d().set(match_keys::match_config, engine::value::make_list({seconds, letters}));
        d().set(match_keys::player_1_id, local_first ? "me" : "ann");
        d().set(match_keys::player_1_alias, local_first ? "Me" : "Ann");
        // A first player starts with no words on either side. A second player meets the four words
        // that Ann has already found, which the HUD then shows as "Ann: 4".
        d().set(match_keys::player_1_words, local_first ? 0 : 4);
        d().set(match_keys::player_2_id, local_first ? "bo" : "me");
        d().set(match_keys::player_2_alias, local_first ? "Bo" : "Me");
        d().set(match_keys::player_2_words, 0);
        // The rest of a whole record, as the status panel stores it at the end.
        d().set(match_keys::match_id, local_first ? "" : "m1");
        // A new match has a null id here, while match_id above is an empty string; a loaded one
        // has "m1" in both.
        d().set(match_keys::id, local_first ? engine::value() : engine::value("m1"));
        d().set(match_keys::isMatchEnded, false);
        d().set(match_keys::Turno, "me");
        d().set(match_keys::Ganador, "");
        d().set(match_keys::Rendido, "");
        // This flag is stored as the text "false", not as a boolean like its neighbours.
        d().set(match_keys::Esperando, "false");
        d().set(match_keys::player_1_activo, true);
        d().set(match_keys::player_2_activo, true);
        d().set(match_keys::player_1_photo, "");
        d().set(match_keys::player_2_photo, "");
        // Has to be in place before open_game is sent, because the challenge board ignores events
        // while the board type is another one.
        d().set(manager_levels_keys::board_type_game, "MULTIPLAYER");
        d().set(zamp_game_single_keys::open_alert_pauused, false);
    }
    // The board opened and faded in.
    void open(bool local_first = true, std::int64_t seconds = 60, std::int64_t letters = 3) {
        // The record goes first: the board takes its time and letter count from it while it
        // handles open_game.
        record(local_first, seconds, letters);
        bus().send(ProjectEvent::CHANGE_SCREEN, app_stage_wendrake_ids::open_game);
        g.run(35);
    }
    // Begins the turn on a board that open() has set up, then runs one frame. Tests that count
    // frames to the end allow a tolerance of two, which covers this frame.
    void start() {
        bus().send(ProjectEvent::CHANGE_SCREEN, zamp_game_single_ids::init_game);
        g.frame();
    }
    // Frames until the turn has ended; the frames it took, or -1.
    int frames_to_end(int max_frames) {
        // The check comes before the frame, so a turn that is already over gives 0. A turn that
        // ends on the very last permitted frame still gives -1, so callers pass a limit a little
        // above the frame count they expect.
        for (int i = 0; i < max_frames; ++i) {
            if (board->turn_over()) return i;
            g.frame();
        }
        return -1;
    }
    // Throws when there is no piece with this index, and gives a null pointer while the piece is a
    // tile of the alphabet board instead of a ball.
    std::shared_ptr<mc_ficha_physic_multiplayer> ball(std::size_t id) const { return board->pieces.at(id).ball; }
    // Spells the word into the rings with balls that carry its letters (re-lettered until they do).
    void spell(const std::string& word) {
        // Needs an unpicked ball for each letter, so call it after start() and not while the
        // alphabet board is up. The word should be as long as the ring row for a verdict to
        // follow; a shorter one such as "CA" just leaves its letters in the rings.
        for (char c : word) {
            auto b = std::find_if(board->pieces.begin(), board->pieces.end(), [](const auto& p) {
                         return p.ball && !p.ball->seleccionado;
                     })->ball;
            // The letter is set before the pick, since the ball carries it to the ring. Whatever
            // the seeding cycle dealt to this ball is overwritten.
            b->letter = std::string(1, c);
            b->pick();
            // A flight lasts 0.3 s, which is 18 frames at sixty a second. Twenty frames let this
            // letter land before the next ball is picked, so the rings fill in the order of the
            // word.
            g.run(20);
        }
    }

    // Must stay the first of the three members, as the other two are built on a game that already
    // exists.
    game_harness g;
    std::shared_ptr<zamp_game_multiplayer> board;
    test_support::recorder rec{{ProjectEvent::CHANGE_SCREEN, ProjectEvent::VERIFICA_WORD, ProjectEvent::FLURRY,
                                ProjectEvent::SHARED_EVENT, ProjectEvent::APP42_EVENTS, ProjectEvent::TURN_BASED}};
};

// --- the board answers only its own board type

TEST_F(challenge_turn, OnAnotherBoardTheChallengeBoardHearsNothing) {
    // The board is opened as a challenge first and the type switched afterwards, so the silence
    // below comes from the type check and not from a board that was not set up.
    open();
    d().set(manager_levels_keys::board_type_game, "SINGLE");
    for (const char* id : {"init_game", "powerup_add_board", "fin_time_multiplayer", "resign_game"})
        bus().send(ProjectEvent::CHANGE_SCREEN, id);
    bus().send(ProjectEvent::INPUT_LETTER_MULTIPLAYER, mc_submit_word_multiplayer_ids::search_word_multiplayer);
    g.run(10);
    // init_game would have dealt thirty balls, so an empty list shows that the start was ignored.
    EXPECT_TRUE(board->pieces.empty());
    EXPECT_FALSE(board->turn_started());
    EXPECT_FALSE(board->turn_over());
    EXPECT_EQ(count(rec.log, "CHANGE_SCREEN:fin_multiplayer"), 0);
    // Back on the challenge board, the turn goes as usual.
    d().set(manager_levels_keys::board_type_game, "MULTIPLAYER");
    start();
    EXPECT_EQ(board->pieces.size(), 30u);
}

// --- set-up: the seeding cycle, the ring row, the settings

TEST_F(challenge_turn, TheSeedingCycleDealsTheTargetFourTimesThenFiveRandomLettersWithTheVowelRhythm) {
    // One cycle is nine draws: four from the target, then five random. Thirteen draws cover a full
    // cycle and the target part of the next, which is why positions 0 to 3 and 9 to 12 are
    // compared with exact text.
    open();
    auto& dd = d();
    dd.set(manager_levels_keys::anagram_letters, engine::value::make_list({"C", "A", "T"}));
    // Three counters steer next_letter(): set_letters_board is the place in the nine-draw cycle,
    // porcent_miss the place in the target, and porcent_letters the count of random letters that
    // decides when a vowel is due. All are zeroed for a known start.
    dd.set(manager_levels_keys::set_letters_board, 0);
    dd.set(manager_levels_keys::porcent_miss, 0);
    dd.set(mc_ficha_physic_keys::porcent_letters, 0);
    std::string out;
    std::vector<bool> vowel;
    const std::string vowels = "AEIOU";
    for (int i = 0; i < 13; ++i) {
        const auto l = mc_ficha_physic_multiplayer::next_letter("");
        out += l;
        vowel.push_back(vowels.find(l) != std::string::npos);
    }
    EXPECT_EQ(out.substr(0, 4),
              "CAT"
              "C");
    // The place in the target runs on across the random letters. The first cycle took C, A, T, C,
    // so the second begins at A and gives A, T, C, A rather than starting over at C.
    EXPECT_EQ(out.substr(9, 4), "ATCA");
    // The random count starts at 0: the third random letter is a vowel, the others consonants.
    EXPECT_EQ(std::vector<bool>(vowel.begin() + 4, vowel.begin() + 9),
              (std::vector<bool>{false, false, true, false, false}));
    // A new word restarts the cycle and the target but carries the random count across.
    dd.set(manager_levels_keys::set_letters_board, 0);
    // porcent_letters is deliberately not reset here. The five random letters above left it at 2:
    // three brought the vowel and put it back to 0, and two more followed.
    dd.set(manager_levels_keys::porcent_miss, 0);
    dd.set(manager_levels_keys::anagram_letters, engine::value::make_list({"D", "O", "G"}));
    std::string next;
    for (int i = 0; i < 6; ++i) next += mc_ficha_physic_multiplayer::next_letter("");
    // Six draws are four target letters, D, O, G, D, and two random ones. Index 4 is thus the
    // first random letter, and with the count carried over from 2 it has to be the vowel.
    EXPECT_EQ(next.substr(0, 4), "DOGD");
    EXPECT_NE(vowels.find(next[4]), std::string::npos) << "the count stood at 2: this one is the third";
    // A target without letters leaves a ball's letter and the cycle where they were.
    dd.set(manager_levels_keys::anagram_letters, engine::value::make_list());
    dd.set(manager_levels_keys::set_letters_board, 1);
    // The argument is the letter the ball has now, and it comes back unchanged when there is no
    // target to draw from.
    EXPECT_EQ(mc_ficha_physic_multiplayer::next_letter("Q"), "Q");
    EXPECT_EQ(dd.get_int(manager_levels_keys::set_letters_board), 1);
}

// Ties the cycle to the real board: balls 0 to 3 take the first four draws. With a target "CAT"
// they would read "CATC", the target and then its first letter again.
TEST_F(challenge_turn, TheBallsOfATurnStartWithTheTargetsLetters) {
    open();
    const std::string target = d().get_text(manager_levels_keys::word_to_anagram);
    ASSERT_EQ(target.size(), 3u);
    start();
    std::string first;
    for (std::size_t i = 0; i < 4; ++i) first += ball(i)->letter;
    EXPECT_EQ(first, target + target.substr(0, 1));
    EXPECT_EQ(board->pieces.size(), 30u);
}

// One layout of the ring row: how many rings, their distances from the middle of the design width,
// and the scale they are drawn at. From five letters on, the rings shrink so that the row still
// fits.
struct ring_case {
    std::int64_t letters;
    std::vector<int> offsets;
    double scale;
};

// The cases run on one board without a fresh game in between, so each of them also shows that a
// longer or shorter row replaces the one before it.
TEST_F(challenge_turn, TheRingRowIsLaidOutForThreeToSixLetters) {
    const ring_case cases[] = {{3, {-160, 0, 160}, 1},
                               {4, {-225, -75, 75, 225}, 1},
                               {5, {-240, -120, 0, 120, 240}, 0.8},
                               {6, {-250, -150, -50, 50, 150, 250}, 0.65}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.letters);
        // Marker values that no layout produces. They are written again for every case, because
        // the case before has overwritten some; a slot beyond the row must still hold its marker
        // afterwards, e.g. 9003 in slot 3 with three letters.
        for (int k = 0; k < 8; ++k) d().set(engine::key(manager_levels_keys::posX_, k), 9000 + k);
        open(true, 60, c.letters);
        EXPECT_EQ(d().get_int(manager_levels_keys::total_aros), c.letters);
        EXPECT_EQ(d().get_int(manager_levels_keys::num_letters), c.letters);
        EXPECT_DOUBLE_EQ(d().get_real(manager_levels_keys::aro_scale), c.scale);
        EXPECT_EQ(d().get_int(manager_levels_keys::posY), 100);
        EXPECT_EQ(d().get_text(manager_levels_keys::word_to_anagram).size(), static_cast<std::size_t>(c.letters));
        for (int k = 0; k < 8; ++k) {
            // Rings are numbered from 1 but the posX_ keys from 0, so ring k + 1 belongs to
            // posX_k.
            auto ring = board->HUD->Aros_resp->aro(k + 1);
            if (k < c.letters) {
                // The stored position is compared as a double and the ring's own x as a float,
                // each in the precision it is held in. For four letters and k = 1 both are the
                // middle minus 75.
                EXPECT_DOUBLE_EQ(d().get_real(engine::key(manager_levels_keys::posX_, k)),
                                 W() / 2 + c.offsets[static_cast<std::size_t>(k)]);
                EXPECT_FLOAT_EQ(ring->x(), static_cast<float>(W() / 2 + c.offsets[static_cast<std::size_t>(k)]));
                EXPECT_TRUE(ring->visible());
            } else {
                EXPECT_EQ(d().get_int(engine::key(manager_levels_keys::posX_, k)), 9000 + k) << "left as it was";
                EXPECT_FALSE(ring->visible());
            }
        }
    }
}

// The settings as the record holds them, and the ones the board must play instead. new_match picks
// which kind of match the record claims to be.
struct settings_case {
    bool new_match;
    std::int64_t seconds, letters, want_seconds, want_letters;
};

TEST_F(challenge_turn, SettingsOutsideTheirSetsPlayOnSixtySecondsAndThreeLetters) {
    // The two settings are judged separately: 90 s with 2 letters keeps its 90 and only the
    // letters fall back to 3, while 0 s with 5 letters keeps the 5 and plays 60 s. Only when both
    // are outside, as in 200:7 and 45:9, do both fall back.
    const settings_case cases[] = {{true, 90, 2, 90, 3},   {true, 0, 5, 60, 5},   {false, 200, 7, 60, 3},
                                   {true, 120, 6, 120, 6}, {false, 90, 4, 90, 4}, {true, 45, 9, 60, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.new_match << " " << c.seconds << ":" << c.letters);
        record(true, c.seconds, c.letters);
        // Overwrites just the flag that record() has set. The players stay the same, so nothing
        // else differs between new and loaded matches.
        d().set(match_keys::isNewMatch, c.new_match);
        bus().send(ProjectEvent::CHANGE_SCREEN, app_stage_wendrake_ids::open_game);
        // Read with no frame run since the send, which requires that the settings are corrected
        // inside the handler of open_game.
        EXPECT_EQ(d().get_int(manager_challenge_keys::match_time), c.want_seconds);
        EXPECT_EQ(d().get_int(manager_challenge_keys::match_letters), c.want_letters);
        // The word service and the record agree with what is played.
        EXPECT_EQ(d().get_int(match_keys::challenge_letters), c.want_letters);
        EXPECT_EQ(d().get_text(manager_levels_keys::word_to_anagram).size(), static_cast<std::size_t>(c.want_letters));
        // The config list is checked for a new match only; there the corrected numbers must have
        // been written back to it as well.
        if (c.new_match) {
            EXPECT_EQ(d().get(match_keys::match_config).at(0).as_int(), c.want_seconds);
            EXPECT_EQ(d().get(match_keys::match_config).at(1).as_int(), c.want_letters);
        }
        EXPECT_EQ(d().get_int(manager_levels_keys::total_aros), c.want_letters);
    }
    // The last of them plays a turn of sixty seconds.
    start();
    // The last case asked for 45 s and 9 letters. Sixty seconds are 3600 frames; the limit has ten
    // to spare, and a turn that does not end gives -1, which fails the comparison.
    EXPECT_NEAR(frames_to_end(60 * 60 + 10), 60 * 60, 2);
}

// --- words

TEST_F(challenge_turn, TheJudgementAcceptsAnyListedWordOncePerTurn) {
    // Words are judged against the word list, not against the current target: both CAT and DOG
    // count, whatever the board asked for.
    open();
    start();
    struct verdict_case {
        const char* word;
        const char* verdict;
        std::int64_t bad_id;
    };
    // The order matters, since the third case repeats the first. A repeated word is refused with
    // bad_id 1 and an unlisted one with bad_id 0.
    const verdict_case cases[] = {{"CAT", "bien", -1}, {"DOG", "bien", -1}, {"CAT", "mal", 1}, {"QZX", "mal", 0}};
    std::int64_t score = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        // Preset to -1 so that an accepted word, which leaves bad_id alone, can be told from a
        // refusal with id 0.
        d().set(mc_submit_word_keys::bad_id, -1);
        rec.clear();
        spell(c.word);
        EXPECT_EQ(count(rec.log, std::string("VERIFICA_WORD:") + c.verdict), 1);
        EXPECT_EQ(d().get_int(mc_submit_word_keys::bad_id), c.bad_id);
        if (std::string(c.verdict) == "bien") ++score;
        // One point per accepted word. After the four cases the score is 2; the two refusals leave
        // it as it was.
        EXPECT_EQ(d().get_int(match_keys::multiplayer_score), score) << "letter values do not count";
        g.run(70);  // the next word
        EXPECT_FALSE(test_support::written(d(), manager_levels_keys::verificando).as_bool());
    }
    // Accepted words are kept in the order they were found. The second CAT and QZX are missing, so
    // a refused word does not get into the list.
    EXPECT_EQ(letters_of(d(), mc_submit_word_keys::word_takes), "CATDOG");
    EXPECT_EQ(board->HUD->txt_local->txt_campo->text(), "You: 2");
}

// Guards against a check that arrives late. CAT is a listed word and would otherwise be accepted,
// so the missing verdict can only come from jugando being false.
TEST_F(challenge_turn, ARowCheckedAfterTheTurnGetsNoVerdict) {
    open();
    start();
    d().set(manager_levels_keys::input_word, "CAT");
    d().set(manager_levels_keys::jugando, false);
    rec.clear();
    bus().send(ProjectEvent::INPUT_LETTER_MULTIPLAYER, mc_submit_word_multiplayer_ids::verificar_word);
    EXPECT_EQ(count(rec.log, "VERIFICA_WORD:bien") + count(rec.log, "VERIFICA_WORD:mal"), 0);
}

// The list of accepted words is filled by hand instead of being played, which leaves the draw
// exactly one choice.
TEST_F(challenge_turn, ATargetNeverRepeatsAnAcceptedWordUntilTheListIsSpent) {
    open();
    const auto* list = board->Submit->target_list(3);
    ASSERT_TRUE(list && list->playable_count() > 2);
    engine::list all_but_one;
    // Starts at 1, so word 0 of the list is the only one not yet accepted.
    for (std::size_t i = 1; i < list->playable_count(); ++i) all_but_one.emplace_back(list->playable(i));
    d().set(mc_submit_word_keys::word_takes, engine::value(all_but_one));
    // The draw is random, so one hit could be luck; five in a row show that accepted words are
    // passed over.
    for (int i = 0; i < 5; ++i) {
        bus().send(ProjectEvent::INPUT_LETTER_MULTIPLAYER, mc_submit_word_multiplayer_ids::search_word_multiplayer);
        EXPECT_EQ(d().get_text(manager_levels_keys::word_to_anagram), list->playable(0));
    }
    // Every word accepted: the draw takes any word of the list.
    all_but_one.emplace_back(list->playable(0));
    d().set(mc_submit_word_keys::word_takes, engine::value(all_but_one));
    std::set<std::string> drawn;
    for (int i = 0; i < 20; ++i) {
        bus().send(ProjectEvent::INPUT_LETTER_MULTIPLAYER, mc_submit_word_multiplayer_ids::search_word_multiplayer);
        drawn.insert(d().get_text(manager_levels_keys::word_to_anagram));
    }
    // With the whole list spent, a draw that still knew only word 0, or kept the target it had,
    // would give one distinct word here.
    EXPECT_GT(drawn.size(), 1u);
    for (const auto& w : drawn) EXPECT_TRUE(list->has_word(w)) << w;
}

// --- time: tweens hold with a pause, the slow-down's wall clock does not

TEST_F(challenge_turn, ASixtySecondTurnPausedForTenSecondsEndsAtSeventy) {
    // Thirty seconds of play, ten of pause and thirty more of play: the pause is added to the turn
    // and not taken from it.
    open();
    start();
    g.run_seconds(30);
    bus().send(ProjectEvent::CHANGE_SCREEN, zamp_game_single_ids::pause_game);
    EXPECT_EQ(count(rec.log, "CHANGE_SCREEN:init_pause_multiplayer"), 0) << "the refill panel's pause shows no panel";
    // The x of the timer strip shows the time that is left. It is read after the pause has begun
    // and must be the same ten seconds later.
    const float x = board->HUD->franja_timer->x();
    g.run_seconds(10);
    EXPECT_FLOAT_EQ(board->HUD->franja_timer->x(), x);
    bus().send(ProjectEvent::CHANGE_SCREEN, alert_multiplayer_pause_ids::resume_game);
    const int rest = frames_to_end(60 * 60);
    // Counted from the resume, 30 s or 1800 frames are left. If the pause had used up time, only
    // about 1200 would remain.
    EXPECT_NEAR(rest, 30 * 60, 2);
    EXPECT_EQ(d().get_text(match_keys::info_status_game), "Nice Job!");
    EXPECT_EQ(count(rec.log, "CHANGE_SCREEN:fin_multiplayer"), 1);
}

// Unlike the turn's clock, the four seconds of the slow-down run on while the game is paused. The
// turn is paused right after the button and not resumed in this test, yet the buttons and the
// speed come back.
TEST_F(challenge_turn, TheSlowDownGivesItsButtonsBackAfterFourSecondsOfWallClockEvenAcrossAPause) {
    open();
    start();
    d().set(engine::key(hud_single_powerups_keys::powerup_, 1), 2);
    bus().send(ProjectEvent::CHANGE_SCREEN, hud_single_powerups_ids::check_powerup_reset_time);
    g.frame();
    // The balls drop from their usual speed of 200 to 5 while the slow-down lasts.
    EXPECT_DOUBLE_EQ(board->World->speed, 5);
    auto slow = board->HUD->powerups->bot_time->button(1);
    // The slow-down also locks the alphabet board's button, so both are followed here and both
    // must be released together.
    auto board_button = board->HUD->powerups->bot_board->button(2);
    EXPECT_FALSE(slow->touchable());
    EXPECT_FALSE(board_button->touchable());
    bus().send(ProjectEvent::CHANGE_SCREEN, zamp_game_single_ids::pause_game);
    rec.clear();
    // With the single frame above this makes just under 4 s, so nothing may have been released
    // yet; the next 0.2 s cross the mark.
    g.run_seconds(3.9);
    EXPECT_EQ(count(rec.log, "CHANGE_SCREEN:active_powerup_1"), 0);
    g.run_seconds(0.2);
    EXPECT_EQ(count(rec.log, "CHANGE_SCREEN:active_powerup_1"), 1);
    EXPECT_EQ(count(rec.log, "CHANGE_SCREEN:active_powerup_2"), 1);
    EXPECT_DOUBLE_EQ(board->World->speed, 200);
    EXPECT_TRUE(slow->touchable());
    EXPECT_TRUE(board_button->touchable());
}

// The delay before the next word is about a second. Three seconds of pause would use it up, half a
// second of play after the resume does not, and 1.1 s in all does.
TEST_F(challenge_turn, APauseHoldsTheNextWordDelay) {
    open();
    start();
    spell("CAT");
    ASSERT_TRUE(d().get_bool(manager_levels_keys::verificando));
    bus().send(ProjectEvent::CHANGE_SCREEN, zamp_game_single_ids::pause_game);
    g.run_seconds(3);
    EXPECT_TRUE(d().get_bool(manager_levels_keys::verificando)) << "the next word waits for play";
    bus().send(ProjectEvent::CHANGE_SCREEN, alert_multiplayer_pause_ids::resume_game);
    g.run_seconds(0.5);
    EXPECT_TRUE(d().get_bool(manager_levels_keys::verificando));
    g.run_seconds(0.6);
    EXPECT_FALSE(test_support::written(d(), manager_levels_keys::verificando).as_bool());
    // The next word starts with an empty row, so the count of placed letters has to be back at
    // zero.
    EXPECT_EQ(test_support::written(d(), manager_levels_keys::letters_added).as_int(), 0);
}

// --- the physics board

TEST_F(challenge_turn, EveryBallKeepsTheTurnsSpeedWhateverItHits) {
    open();
    start();
    // Checks every ball that is in the physics space and returns how many there were. Callers must
    // compare that number too, since a board without balls would pass the loop unchecked.
    auto speeds_are = [&](double want) {
        int live = 0;
        for (const auto& f : board->World->ficha) {
            if (!f.body || !f.body->in_space()) continue;
            ++live;
            const auto v = f.body->velocity();
            // The tolerance grows with the speed: 0.02 at 200 and 0.0005 at 5, so the slow balls
            // are held to the same relative accuracy.
            EXPECT_NEAR(std::hypot(v.x, v.y), want, want * 1e-4);
        }
        return live;
    };
    // Starting on one point, the balls push each other apart and bounce off the bars and walls.
    g.run(900);
    EXPECT_EQ(speeds_are(200), 30);
    d().set(engine::key(hud_single_powerups_keys::powerup_, 1), 1);
    bus().send(ProjectEvent::CHANGE_SCREEN, hud_single_powerups_ids::check_powerup_reset_time);
    // Two seconds, well inside the four that the slow-down lasts, so the speed is still 5 when it
    // is measured.
    g.run(120);
    EXPECT_EQ(speeds_are(5), 30);
    for (const auto& f : board->World->ficha) {
        const auto p = f.body->position();
        // The balls have to stay between the bars, 250 from the top and 150 from the bottom edge,
        // with one unit of slack for the overlap during a contact.
        EXPECT_GT(p.y, 250 - 1);
        EXPECT_LT(p.y, game_harness::screen_height - 150 + 1);
    }
}

TEST_F(challenge_turn, ASideWallContactReLettersTheBallExactlyOnceAlsoAfterThreeSetUps) {
    open();
    open();
    open();
    start();
    // Each open() sets the board up again on the same space. The collision rule has to be replaced
    // or kept, not added, or one contact would re-letter the ball three times.
    EXPECT_EQ(board->World->space().collision_rule_count(), 1u);
    auto b = board->World->ficha.at(0).body;
    // Head-on at the left wall, a few pixels off it, without the spin of the start's pile-up: the
    // frame of the bounce takes one draw of the seeding cycle, not one per rule.
    b->set_position(-80, 600);
    b->set_velocity(-200, 0);
    b->set_angular_velocity(0);
    std::int64_t before = d().get_int(manager_levels_keys::set_letters_board);
    bool bounced = false;
    // At 200 units a second a ball moves about 3.3 units a frame, so ten frames are enough to
    // reach a wall a few pixels away.
    for (int i = 0; i < 10 && !bounced; ++i) {
        // Read again before every frame, because the cycle counter is shared by all balls. Only
        // what changes in the frame of the bounce itself is compared.
        before = d().get_int(manager_levels_keys::set_letters_board);
        g.frame();
        bounced = b->velocity().x > 0;
    }
    ASSERT_TRUE(bounced);
    // The counter wraps after nine draws, so a bounce that starts at 8 has to leave it at 0.
    EXPECT_EQ(d().get_int(manager_levels_keys::set_letters_board), (before + 1) % 9) << "one draw of the seeding cycle";
}

// --- the alphabet board

TEST_F(challenge_turn, TheAlphabetBoardLaysOutTwentySixTilesAndATileBringsThirtyBallsBack) {
    // Follows the whole life of the alphabet board: the balls go, the tiles come, and one picked
    // tile brings the balls back and places its letter.
    open();
    start();
    d().set(engine::key(hud_single_powerups_keys::powerup_, 2), 1);
    // A streak of 7 and a use count of 0 are set so that both effects show: using the power-up
    // resets the streak and adds one to the uses.
    d().set(manager_levels_keys::achv_streak_level, 7);
    d().set(manager_achieves_keys::achv_usepower, 0);
    bus().send(ProjectEvent::CHANGE_SCREEN, hud_single_powerups_ids::check_powerup_add_board);
    ASSERT_EQ(board->pieces.size(), 26u);
    EXPECT_EQ(test_support::written(d(), engine::key(hud_single_powerups_keys::powerup_, 2)).as_int(), 0);
    EXPECT_TRUE(d().get_bool(zamp_game_single_keys::power_board_active));
    EXPECT_EQ(board->World->space().body_count(), 2u) << "only the walls and bars";
    for (std::size_t i = 0; i < 26; ++i) {
        auto t = board->pieces[i].tile;
        ASSERT_TRUE(t);
        EXPECT_EQ(t->letter, std::string(1, static_cast<char>('A' + i)));
        // Five tiles to a row, 110 apart both ways, with the middle column on the centre line. H,
        // at i = 7, stands in column 2 of row 1, at x = W/2 and y = 460; Z is alone in row 5 at y
        // = 900.
        EXPECT_FLOAT_EQ(t->x(), static_cast<float>(W() / 2 - 220 + 110 * (i % 5)));
        const std::size_t row = i / 5;
        EXPECT_FLOAT_EQ(t->y(), static_cast<float>(350 + 110 * row));
    }
    EXPECT_EQ(test_support::written(d(), manager_levels_keys::achv_streak_level).as_int(), 0);
    EXPECT_EQ(d().get_int(manager_achieves_keys::achv_usepower), 1);
    g.run(60);
    ASSERT_TRUE(g.press(*board->pieces[2].tile));
    EXPECT_FALSE(test_support::written(d(), zamp_game_single_keys::power_board_active).as_bool());
    // The tap itself deals the new balls: the list is full again before another frame is asked for
    // here.
    ASSERT_EQ(board->pieces.size(), 30u);
    for (const auto& p : board->pieces) EXPECT_TRUE(p.ball && !p.tile);
    // The letter still has to fly to its ring, so it is looked up only after these frames.
    g.run(20);
    EXPECT_EQ(letters_of(d(), manager_levels_keys::word_letters), "C");
    EXPECT_EQ(board->HUD->Aros_resp->aro(1)->letter, "C");
    EXPECT_TRUE(board->HUD->powerups->bot_board->button(2)->touchable());
}

// Ids are reused: the thirty balls that follow the alphabet board are numbered from 0 again. A
// removal asked for by an old ball must therefore match the ball itself and not just its number.
TEST_F(challenge_turn, AStaleRemovalAfterTheAlphabetBoardLeavesTheNewBallOfThatIdAlone) {
    open();
    start();
    g.run(60);
    auto old = ball(5);
    const std::string old_letter = old->letter;
    old->pick();  // flies to ring 0 for 0.3 s
    d().set(engine::key(hud_single_powerups_keys::powerup_, 2), 1);
    bus().send(ProjectEvent::CHANGE_SCREEN, hud_single_powerups_ids::check_powerup_add_board);
    // The old ball is still in the air and has ring 0 reserved, so the tile's letter goes to ring
    // 1.
    board->pieces[0].tile->pick();  // "A" into ring 1; thirty new balls, ids 0 to 29
    auto fresh = ball(5);
    ASSERT_NE(fresh, old);
    // Half a second, longer than the 0.3 s flight, so the landing and its removal request both
    // fall within these frames.
    g.run(30);  // the old ball lands and asks for the removal of "its" id 5
    EXPECT_EQ(fresh->parent(), board->World->Holder.get());
    EXPECT_TRUE(fresh->visible());
    // The physics slot of id 5 is checked as well as the drawn ball, as a removal would take the
    // body out of the space.
    EXPECT_TRUE(board->World->ficha.at(5).body->in_space());
    EXPECT_TRUE(old->removed());
    EXPECT_EQ(board->HUD->Aros_resp->aro(1)->letter, old_letter) << "a ball in flight lands and counts";
    EXPECT_EQ(board->HUD->Aros_resp->aro(2)->letter, "A");
}

// --- the power-up bar

TEST_F(challenge_turn, PowerUpsAreSpentRefusedAndRefilledAndTheCountsSavedEveryTime) {
    open();
    start();
    struct use_case {
        const char* button;
        const char* count_key;
        std::vector<std::string> sent;
    };
    // For each button, the events of one use in the exact order they must be sent. Only the
    // slow-down locks two buttons; saving the counts comes last in all three.
    const use_case cases[] = {
        {"check_powerup_reset_time",
         "powerup_1",
         {"CHANGE_SCREEN:powerup_reset_time", "CHANGE_SCREEN:desactive_powerup_1", "CHANGE_SCREEN:desactive_powerup_2",
          "FLURRY:set_flurry", "SHARED_EVENT:save_powewups"}},
        {"check_powerup_add_board",
         "powerup_2",
         {"CHANGE_SCREEN:powerup_add_board", "CHANGE_SCREEN:desactive_powerup_2", "FLURRY:set_flurry",
          "SHARED_EVENT:save_powewups"}},
        {"check_powerup_hint",
         "powerup_3",
         {"CHANGE_SCREEN:powerup_set_hint", "CHANGE_SCREEN:desactive_powerup_3", "FLURRY:set_flurry",
          "SHARED_EVENT:save_powewups"}},
    };
    int kind = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        // Power-ups are numbered from 1, matching the powerup_ keys, the slots of the bar and the
        // number at the end of the Flurry text, e.g. MATCH_USE_POWERUP_2.
        ++kind;
        // Exactly one in stock, so the first press spends it and the second finds none.
        d().set(c.count_key, 1);
        rec.clear();
        bus().send(ProjectEvent::CHANGE_SCREEN, c.button);
        // The recorder hears the button's own id last, after what its handlers sent.
        ASSERT_EQ(rec.log.back(), std::string("CHANGE_SCREEN:") + c.button);
        std::vector<std::string> sent(rec.log.begin(), rec.log.end() - 1);
        // Drops the events that give buttons back and keeps those that lock them. The name
        // "desactive_powerup_1" also contains "active_powerup_", so the first search alone would
        // remove both kinds.
        sent.erase(std::remove_if(sent.begin(), sent.end(),
                                  [](const std::string& s) {
                                      return s.find("active_powerup_") != std::string::npos &&
                                             s.find("desactive") == std::string::npos;
                                  }),
                   sent.end());
        EXPECT_EQ(sent, c.sent);
        // events runs parallel to log. Its last three entries are the Flurry event, the save and
        // the button's own id, so the Flurry event is third from the end.
        EXPECT_EQ(rec.events[rec.events.size() - 3].param(mc_flurry_fields::user_info).as_text(),
                  engine::key("MATCH_USE_POWERUP_", kind));
        EXPECT_EQ(test_support::written(d(), c.count_key).as_int(), 0);
        EXPECT_EQ(board->HUD->powerups->slot(kind)->txt_count->txt_campo->text(), "0");
        // None left: the refill panel is asked for, nothing is spent, the counts are saved all the same.
        rec.clear();
        bus().send(ProjectEvent::CHANGE_SCREEN, c.button);
        EXPECT_EQ(count(rec.log, "CHANGE_SCREEN:open_alert_powerups"), 1);
        EXPECT_EQ(count(rec.log, c.sent.front()), 0);
        EXPECT_EQ(count(rec.log, "SHARED_EVENT:save_powewups"), 1);
        EXPECT_EQ(test_support::written(d(), c.count_key).as_int(), 0);
        // The refill panel pauses the turn without the pause panel; closing it hands the pause back.
        EXPECT_TRUE(d().get_bool(manager_levels_keys::pause));
        EXPECT_EQ(count(rec.log, "CHANGE_SCREEN:init_pause_multiplayer"), 0);
        bus().send(ProjectEvent::CHANGE_SCREEN, alert_game_ids::close_alerts);
        EXPECT_EQ(count(rec.log, "CHANGE_SCREEN:init_pause_multiplayer"), 1);
        bus().send(ProjectEvent::CHANGE_SCREEN, alert_multiplayer_pause_ids::resume_game);
        // A purchase in the refill panel.
        rec.clear();
        bus().send(ProjectEvent::CHANGE_SCREEN, hud_single_powerups_ids::add_powerup,
                   {{hud_single_powerups_fields::power, kind}});
        // A purchase adds five, and the count was 0 after the spending above.
        EXPECT_EQ(d().get_int(c.count_key), 5);
        EXPECT_EQ(count(rec.log, "SHARED_EVENT:save_powewups"), 1);
        EXPECT_EQ(board->HUD->powerups->slot(kind)->txt_count->txt_campo->text(), "5");
    }
    // On another board the challenge bar takes none of it.
    d().set(manager_levels_keys::board_type_game, "SINGLE");
    // The level's bar shares these counts and answers on this board type. The count stood at 5, so
    // 10 means that one bar added its five; had the challenge bar answered too, it would be 15.
    d().set(manager_levels_keys::game_end, true);
    bus().send(ProjectEvent::CHANGE_SCREEN, hud_single_powerups_ids::add_powerup,
               {{hud_single_powerups_fields::power, 1}});
    EXPECT_EQ(d().get_int(engine::key(hud_single_powerups_keys::powerup_, 1)), 10)
        << "the level's bar alone added its five";
}

// --- leaving and ending a turn

TEST_F(challenge_turn, TheFirstPlayersResignationStoresNothingAndAsksForTheChallenges) {
    open(true);
    start();
    // Two of three letters: the row stays incomplete, so no word is judged, and there is something
    // in it for the resignation to clear.
    spell("CA");
    bus().send(ProjectEvent::CHANGE_SCREEN, zamp_game_single_ids::pause_game);
    rec.clear();
    bus().send(ProjectEvent::CHANGE_SCREEN, alert_multiplayer_pause_ids::resign_game);
    g.run(60);
    EXPECT_EQ(count(rec.log, "CHANGE_SCREEN:open_challenges"), 1);
    EXPECT_EQ(count(rec.log, "CHANGE_SCREEN:fin_multiplayer"), 0);
    // All the events that would store or hand over a match, in either service. A first player who
    // resigns has no opponent waiting for a result, so none may be sent.
    for (const char* store : {"APP42_EVENTS:save_new_match", "APP42_EVENTS:save_current_match", "TURN_BASED:advance",
                              "TURN_BASED:end_match"})
        EXPECT_EQ(count(rec.log, store), 0) << store;
    EXPECT_FALSE(test_support::written(d(), manager_levels_keys::jugando).as_bool());
    EXPECT_EQ(letters_of(d(), manager_levels_keys::word_letters), "");
    for (const auto& p : board->pieces) EXPECT_LT(p.ball->alpha(), 0.01f);
}

// The second player's match already exists, so this resignation ends the turn like running out of
// time does, and the words found so far count as the score.
TEST_F(challenge_turn, TheSecondPlayersResignationEndsTheTurnOnceWithTheWordsFoundSoFar) {
    open(false);
    EXPECT_EQ(board->HUD->txt_local->txt_campo->text(), "You: 0");
    EXPECT_EQ(board->HUD->txt_oponent->txt_campo->text(), "Ann: 4");
    start();
    spell("CAT");
    g.run(60);
    bus().send(ProjectEvent::CHANGE_SCREEN, zamp_game_single_ids::pause_game);
    rec.clear();
    bus().send(ProjectEvent::CHANGE_SCREEN, alert_multiplayer_pause_ids::resign_game);
    EXPECT_EQ(d().get_text(match_keys::info_status_game), "RESIGNED");
    EXPECT_EQ(d().get_int(match_keys::multiplayer_score), 1);
    const auto fin = std::find(rec.log.begin(), rec.log.end(), "CHANGE_SCREEN:fin_multiplayer");
    ASSERT_NE(fin, rec.log.end());
    // Found by its text and not by its id, since other Flurry events carry the same set_flurry id.
    const auto resigned = std::find_if(rec.events.begin(), rec.events.end(), [](const ProjectEvent& e) {
        return e.param(mc_flurry_fields::user_info).as_text() == "MATCH_RESIGNED";
    });
    ASSERT_NE(resigned, rec.events.end());
    // Both differences are positions in the same sequence of events, because rec fills log and
    // events side by side; that makes them comparable.
    EXPECT_GT(resigned - rec.events.begin(), fin - rec.log.begin()) << "told after the end";
    // Even a resume and the rest of the time bring no second end.
    bus().send(ProjectEvent::CHANGE_SCREEN, alert_multiplayer_pause_ids::resume_game);
    // More than a whole turn of sixty seconds, so a clock that had survived the resignation would
    // have run out by now and sent a second end.
    g.run_seconds(65);
    EXPECT_EQ(count(rec.log, "CHANGE_SCREEN:fin_multiplayer"), 1);
    EXPECT_EQ(d().get_text(match_keys::info_status_game), "RESIGNED");
}

// The flight takes longer than the time left, so the turn ends while the ball is in the air and
// the landing finds a turn that is over.
TEST_F(challenge_turn, TimeRunningOutDuringAFlightPlacesNoLetter) {
    open();
    start();
    // Ten frames short of the full 3600. The flight needs about 18, so the pick below cannot land
    // in time.
    g.run(60 * 60 - 10);
    ball(3)->pick();
    rec.clear();
    g.run(60);
    EXPECT_TRUE(board->turn_over());
    EXPECT_EQ(count(rec.log, "VERIFICA_WORD:bien") + count(rec.log, "VERIFICA_WORD:mal"), 0);
    EXPECT_EQ(letters_of(d(), manager_levels_keys::word_letters), "");
    // The ring that the flight was aimed at must be empty and inactive too, not only the list of
    // letters.
    EXPECT_EQ(board->HUD->Aros_resp->aro(1)->letter, "");
    EXPECT_FALSE(board->HUD->Aros_resp->aro(1)->activa);
    EXPECT_TRUE(d().get_list(manager_levels_keys::total_letters)->empty());
    EXPECT_EQ(count(rec.log, "CHANGE_SCREEN:fin_multiplayer"), 1);
}

// Neither start() nor spell() is called here: the robot starts the turn and picks the letters
// itself.
TEST_F(challenge_turn, TheRobotPlaysATurnToItsEnd) {
    record(true, 60, 4);
    // Put in place before open_game is sent, so the robot is there from the first frame of the
    // board. This is why the test calls record() and sends the event itself instead of using
    // open().
    g.robot = std::make_unique<robot_player>(g.rt, board, g.alerts, robot_player::options{});
    bus().send(ProjectEvent::CHANGE_SCREEN, app_stage_wendrake_ids::open_game);
    // Sixty seconds of play and three to spare for the fade-in and the start; if the robot does
    // not finish by then, the test stops here.
    ASSERT_TRUE(g.run_until([&] { return g.robot->finished(); }, 63 * 60));
    EXPECT_TRUE(board->turn_over());
    EXPECT_GT(d().get_int(match_keys::multiplayer_score), 3);
    // Each accepted word is worth one point and is listed once, so the score and the length of the
    // list have to agree at the end.
    EXPECT_EQ(static_cast<std::int64_t>(d().get_list(mc_submit_word_keys::word_takes)->size()),
              d().get_int(match_keys::multiplayer_score));
}

}  // namespace
