// The level screen's paths in the whole game, each in a fresh game: the clock of the timed mode,
// rejected words, the three power-ups and their greying, pause during a flight or a check, quit
// and restart with the alphabet board up, and the tutorial slots of the first levels.
#include <gtest/gtest.h>

#include <algorithm>

#include "Main_ids.hpp"
#include "display/alertas/alert_game_pause.hpp"
#include "display/huds/hud_bots_powerups_ids.hpp"
#include "display/huds/hud_single_powerups_ids.hpp"
#include "display/keyboard/mc_submit_word_ids.hpp"
#include "engine/bag.hpp"
#include "managers/level_tables_keys.hpp"
#include "managers/manager_levels_ids.hpp"
#include "screens/zamp_game_single_ids.hpp"
#include "support/game_harness.hpp"

namespace {

using strings = std::vector<std::string>;
using test_support::game_harness;

// Plays single-player levels in a headless game through taps, frame steps and a robot player, then
// checks the data store, the logged events and what is on screen. The fixture owns one harness at
// a time, and its helpers reach the game through that harness, so they follow it when a test
// replaces it. Most tests call start, which waits for jugando and leaves the robot paused; the
// test then picks single letters or unpauses the robot. Waits are bounded by frame counts at 60
// frames a second, and the state read after a wait depends on how many frames have run.
int count(const std::vector<std::string>& log, const std::string& entry) {
    return static_cast<int>(std::count(log.begin(), log.end(), entry));
}

// Walks from the node up through its parents, because a node whose own flag is visible still does
// not show when a container above it is hidden.
bool drawn(const engine::node& n) {
    for (const engine::node* p = &n; p; p = p->parent())
        if (!p->visible()) return false;
    return true;
}

struct level_paths : ::testing::Test {
    std::unique_ptr<game_harness> g = std::make_unique<game_harness>();
    // Counts the events that follow a level's end, as heard by the listener a test registers. A
    // value of 1 after extra run time shows that the ending ran once and not again.
    int chain_steps = 0;

    engine::bag& d() { return g->datos(); }
    // Only one game runs at a time: the old one goes first.
    void fresh_game() {
        g.reset();
        // Without the reset above, make_unique would build the new game before the assignment
        // destroyed the old one, and both would be alive together.
        g = std::make_unique<game_harness>();
        chain_steps = 0;
    }
    zamp_game_single& game() { return *g->game; }
    robot_player& robot() { return *g->robot; }

    // Opens the level and lets the robot press play; the robot then stands still unless asked.
    void start(int path, int level, const std::string& mode = "relax", robot_player::options opts = {}) {
        // Registered before the level opens, so that no ending event of this level can come ahead
        // of the listener.
        EventCentral::getInstance().addEventListener(ProjectEvent::CHANGE_SCREEN, [this](const ProjectEvent& e) {
            if (e.id_text() == "set_achieves" || e.id_text() == "init_game_rate") ++chain_steps;
        });
        g->open(path, level, mode);
        g->start_robot(opts);
        ASSERT_TRUE(g->run_until([this] { return d().get_bool(manager_levels_keys::jugando); }, 300));
        // The robot had to run to press play. It stops here so that from now on letters move only
        // when the test asks for them.
        robot().set_paused(true);
        g->run(2);
    }
    // A player's tap on the visible button of a power-up kind.
    void tap_powerup(int kind) { g->tap(*game().Powerups->slot(kind)->button(kind)->Imagen); }
    // A button counts as on only when it both takes touches and is fully opaque, so a button that
    // changed just one of the two is reported as off.
    bool powerup_on(int kind) {
        auto b = game().Powerups->slot(kind)->button(kind);
        return b->touchable() && b->alpha() == 1.0f;
    }
    void tap_pause() { g->tap(*game().HUD->bot_pausa->Imagen); }
    std::shared_ptr<alert_game_pause> pause_panel() { return g->alerts->panel<alert_game_pause>(); }
    // Taps a pause panel button once the panel has slid in.
    void tap_on_pause_panel(const std::shared_ptr<mc_boton>& b) {
        g->run_seconds(0.8);
        g->tap(*b->Imagen);
    }
    // One letter the row needs, from tap to arrival.
    void pick_one() {
        ASSERT_TRUE(robot().pick_next_letter());
        // 22 frames are about 0.37 s, enough for the flight to end. Tests that want the letter
        // still in the air call pick_next_letter themselves and run only a few frames.
        g->run(22);
    }
    std::size_t arrived() { return d().get_list(manager_levels_keys::total_letters)->size(); }
    // Positions count from 0 and rings from 1, so p = 0 gives ring 1.
    std::shared_ptr<mc_aro> ring(std::size_t p) { return game().HUD->Aros_resp->aro(static_cast<int>(p) + 1); }
    // The first ring that holds a picked letter.
    std::size_t first_placed() {
        // Returns a position for ring(), not a ring number: if ring 3 is the first active one, the
        // result is 2. With all eight rings empty the result is 8, which is no valid position.
        for (int k = 1; k <= 8; ++k)
            if (game().HUD->Aros_resp->aro(k)->activa) return static_cast<std::size_t>(k - 1);
        return 8;
    }
};

// --- the intro

TEST_F(level_paths, TheBackKeyDuringTheFadeLeadsHomeAndNoIntroFollowsThere) {
    g->open(1, 33);
    // Ten frames are too few for the intro to have come up. No robot is started, so nothing but
    // the back key acts on the level.
    g->run(10);
    EXPECT_TRUE(g->rt.back_key());
    g->run_seconds(1);
    EXPECT_EQ(g->app->visible_modules(), strings{"zamp_home"});
    EXPECT_FALSE(g->alerts->visible());
}

// --- the clock

TEST_F(level_paths, AnIdleTimedLevelEndsOnceAtItsTimeAsTime) {
    // The idle option keeps the robot from spelling even after it is unpaused below, so only the
    // clock can end the level.
    start(1, 33, "timed", {.idle = true});
    // The limit is read from the level table, so the waits below follow the table's value when it
    // changes.
    const double seconds = d().get_real(level_tables_keys::of(1, level_tables_keys::_time_, 33));
    ASSERT_GT(seconds, 0);
    robot().set_paused(false);
    // The two waits bracket the limit: the first stops short of it, and the second carries the
    // total 0.1 s beyond it, since 0.3 - 0.2 = 0.1.
    g->run_seconds(seconds - 0.2);
    EXPECT_FALSE(game().level_over());
    g->run_seconds(0.3);
    EXPECT_TRUE(game().level_over());
    EXPECT_EQ(d().get_text(zamp_game_single_keys::type_end_game), "TIME");
    ASSERT_TRUE(g->play_to_end(600));
    // Two more seconds give a second ending the chance to show up in chain_steps.
    g->run_seconds(2);
    EXPECT_EQ(chain_steps, 1);
    EXPECT_EQ(test_support::written(d(), manager_levels_keys::level_words).as_int(), 0);
}

TEST_F(level_paths, TimeRunningOutWhileAWordIsCheckedEndsTheLevelOnceAndDropsTheVerdict) {
    // A first game tells when the robot's first row goes to the word service.
    int full_row_at = -1;
    {
        start(4, 1, "timed");
        robot().set_paused(false);
        // f is the frame, counted from the robot's release, on which verificando first reads true.
        // The start value -1 tells "not yet" from a check on frame 0, and 600 frames cap the
        // search at ten seconds.
        for (int f = 0; f < 600 && full_row_at < 0; ++f) {
            g->frame();
            if (d().get_bool(manager_levels_keys::verificando)) full_row_at = f;
        }
        ASSERT_GE(full_row_at, 0);
    }
    fresh_game();
    // The same game again, with the time running out 0.1 s into that check.
    g->open(4, 1, "timed");
    const auto play_starts = [this] { return d().get_bool(manager_levels_keys::jugando); };
    // start() is not used here because the shortened time has to be written between opening the
    // level and the start of play, and because the robot must play on without a stop.
    g->start_robot();
    EventCentral::getInstance().addEventListener(ProjectEvent::CHANGE_SCREEN, [this](const ProjectEvent& e) {
        if (e.id_text() == "set_achieves") ++chain_steps;
    });
    // Replaces the table's limit for this game. The 6 is the 0.1 s in frames: with full_row_at =
    // 100 the limit becomes 108 / 60 = 1.8 s.
    d().set(level_tables_keys::of(4, level_tables_keys::_time_, 1), (full_row_at + 2 + 6) / 60.0);
    ASSERT_TRUE(g->run_until(play_starts, 300));
    ASSERT_TRUE(g->play_to_end(1200));
    g->run_seconds(2);
    EXPECT_EQ(d().get_text(zamp_game_single_keys::type_end_game), "TIME");
    EXPECT_EQ(chain_steps, 1);
    // The row was spelled correctly, so a late verdict that was still applied would make this 1.
    EXPECT_EQ(test_support::written(d(), manager_levels_keys::level_words).as_int(), 0);
    // The word service still answered; the ended level did not count it.
    EXPECT_EQ(count(robot().events(), "VERIFICA_WORD:bien"), 1);
}

// --- rejected words

TEST_F(level_paths, AWrongWordIsRejectedAndTheSameTargetComesBack) {
    start(1, 33);
    const auto target = d().get_text(manager_levels_keys::word_to_anagram);
    robot().set_wrong_letters(true);
    robot().set_paused(false);
    ASSERT_TRUE(g->run_until([this] { return count(robot().events(), "VERIFICA_WORD:mal") == 1; }, 1200));
    // Stopped at the verdict, or the robot could start filling the row again while the rejected
    // state is being read.
    robot().set_paused(true);
    EXPECT_EQ(test_support::written(d(), mc_submit_word_keys::bad_id).as_int(), 0);
    // The rejection takes time to play out. Only after it is verificando cleared and the row ready
    // for another try.
    g->run_seconds(1.1);
    EXPECT_FALSE(test_support::written(d(), manager_levels_keys::verificando).as_bool());
    EXPECT_EQ(d().get_text(manager_levels_keys::word_to_anagram), target);
    EXPECT_EQ(test_support::written(d(), manager_levels_keys::level_words).as_int(), 0);
    EXPECT_EQ(test_support::written(d(), zamp_game_single_keys::words_in_streak).as_int(), 0);
    // Played right, the same target now counts.
    robot().set_wrong_letters(false);
    robot().set_paused(false);
    ASSERT_TRUE(g->run_until([this] { return d().get_int(manager_levels_keys::level_words) == 1; }, 1200));
}

TEST_F(level_paths, AWrongWordOnAnAnagramBoardDealsTheSameLettersAgain) {
    start(1, 5);
    const auto target = d().get_text(manager_levels_keys::word_to_anagram);
    robot().set_wrong_letters(true);
    robot().set_paused(false);
    ASSERT_TRUE(g->run_until([this] { return count(robot().events(), "VERIFICA_WORD:mal") == 1; }, 1200));
    robot().set_paused(true);
    g->run_seconds(1.1);
    EXPECT_EQ(d().get_text(manager_levels_keys::word_to_anagram), target);
    std::string dealt;
    // The slots below id_ficha can be empty or hold balls no longer in play, so only active ones
    // add their letter.
    for (int i = 0; i < game().id_ficha(); ++i)
        if (auto b = game().launch->ficha[static_cast<std::size_t>(i)]; b && b->activo) dealt += b->letter;
    std::string wanted = target;
    // Both strings are sorted so that only the letters and how often each occurs matter, not the
    // order of the deal: "TCA" and "CAT" both become "ACT".
    std::sort(dealt.begin(), dealt.end());
    std::sort(wanted.begin(), wanted.end());
    EXPECT_EQ(dealt, wanted);
}

// --- power-ups

TEST_F(level_paths, TheHintIsBarredFromTheFirstPickUntilEveryLetterIsBackOrTheNextWord) {
    start(1, 33);
    // Two letters are picked further down and one is taken back, so a shorter word could not show
    // the difference between some letters back and all letters back.
    ASSERT_GE(d().get_int(manager_levels_keys::num_letters), 2);
    EXPECT_TRUE(powerup_on(3));
    tap_powerup(3);
    int hinted = 0;
    for (int k = 1; k <= d().get_int(manager_levels_keys::total_aros); ++k)
        hinted += game().HUD->Aros_resp->aro(k)->show_hint;
    // show_hint adds 1 for each ring that shows it, so the sum must equal the number of letters in
    // the word, even if the board has more rings.
    EXPECT_EQ(hinted, d().get_int(manager_levels_keys::num_letters));
    EXPECT_FALSE(powerup_on(3));  // a use greys it too
    // Frees the button that the use has just greyed. Otherwise the checks after the pick would
    // pass because of the use and prove nothing about the pick.
    EventCentral::getInstance().send(ProjectEvent::CHANGE_SCREEN, hud_bots_powerups_ids::active_powerup_3);
    ASSERT_TRUE(robot().pick_next_letter());
    // A single frame is enough: the bar and the removal of the hints come with the pick, not with
    // the letter's arrival.
    g->run(1);
    for (int k = 1; k <= 8; ++k) EXPECT_FALSE(game().HUD->Aros_resp->aro(k)->show_hint) << k;
    EXPECT_FALSE(powerup_on(3));
    g->run(22);
    pick_one();
    EXPECT_FALSE(powerup_on(3));
    // Taking one letter back leaves the hint barred; taking the last one back frees it.
    g->tap(*ring(first_placed()));
    // Two letters were in the row, so one is left. The hint is freed at zero letters, not at the
    // first one returned.
    EXPECT_EQ(d().get_int(manager_levels_keys::letters_added), 1);
    EXPECT_FALSE(powerup_on(3));
    g->tap(*ring(first_placed()));
    EXPECT_EQ(test_support::written(d(), manager_levels_keys::letters_added).as_int(), 0);
    EXPECT_TRUE(powerup_on(3));
    // Picked again, it stays barred until the next word.
    robot().set_paused(false);
    ASSERT_TRUE(g->run_until([this] { return d().get_bool(manager_levels_keys::verificando); }, 1200));
    EXPECT_FALSE(powerup_on(3));
    robot().set_paused(true);
    // The end of the check brings the next word, and with it an empty row, which is what frees the
    // hint again.
    ASSERT_TRUE(g->run_until([this] { return !d().get_bool(manager_levels_keys::verificando); }, 200));
    EXPECT_TRUE(powerup_on(3));
}

TEST_F(level_paths, SlowDownGreysItselfAndTheBoardForFiveSecondsOrUntilAPause) {
    start(1, 33);
    tap_powerup(1);
    EXPECT_FALSE(powerup_on(1));
    EXPECT_FALSE(powerup_on(2));
    // Only kinds 1 and 2 share the slow-down's greying; the hint stays usable throughout.
    EXPECT_TRUE(powerup_on(3));
    g->run_seconds(4.8);
    EXPECT_FALSE(powerup_on(1));
    // 4.8 s and 0.3 s make 5.1 s, just past the five seconds, so the end of the effect lies
    // between the two checks.
    g->run_seconds(0.3);
    EXPECT_TRUE(powerup_on(1));
    EXPECT_TRUE(powerup_on(2));
    // Again, and this time a pause ends it at once.
    tap_powerup(1);
    EXPECT_FALSE(powerup_on(2));
    tap_pause();
    // Checked with no time run after the tap, while the pause panel is up: the pause itself ends
    // the effect, not the resume.
    EXPECT_TRUE(powerup_on(1));
    EXPECT_TRUE(powerup_on(2));
    EXPECT_TRUE(drawn(*pause_panel()));
    tap_on_pause_panel(pause_panel()->bot_play);
    EXPECT_TRUE(d().get_bool(manager_levels_keys::jugando));
    EXPECT_FALSE(test_support::written(d(), manager_levels_keys::pause).as_bool());
}

TEST_F(level_paths, TheAlphabetBoardLaysOutATileALetterThatFillsARingWithoutValueAndTheBallsComeBack) {
    start(1, 33);
    const auto balls = d().get_int(manager_levels_keys::level_letters);
    tap_powerup(2);
    ASSERT_TRUE(d().get_bool(zamp_game_single_keys::power_board_active));
    ASSERT_EQ(game().tiles.size(), 26u);
    // On a 720 wide screen the grid starts 220 left of the middle, so a screenWidth of 720 gives
    // 360 - 220 = 140. On other widths it starts at 0.
    const int x0 =
        game_harness::screen_width == 720 ? static_cast<int>(d().get_int(Main_keys::screenWidth) / 2.0 - 220) : 0;
    // Five tiles to a row, 110 apart both ways. For i = 7, the letter H, the column is 7 % 5 = 2
    // and the row 7 / 5 = 1, so the tile stands at x0 + 220 and 460.
    for (int i = 0; i < 26; ++i) {
        const auto& t = game().tiles[static_cast<std::size_t>(i)];
        EXPECT_EQ(t->letter, std::string(1, static_cast<char>('A' + i)));
        EXPECT_EQ(t->x(), x0 + 110 * (i % 5)) << i;
        EXPECT_EQ(t->y(), 350 + 110 * (i / 5)) << i;
    }
    EXPECT_EQ(game().tiles[25]->x(), x0);  // Z alone at the left of the sixth row
    EXPECT_EQ(game().tiles[25]->y(), 900);
    // The balls leave the holder while the board is up, so the letters on offer come from the
    // tiles alone.
    EXPECT_EQ(game().World->Holder->num_children(), 0u);
    g->run_seconds(1);
    // The letter the first empty ring needs, from its tile.
    std::size_t p = 0;
    // The loop below has no bound of its own and relies on the new row having an empty slot. Its
    // result p counts from 0 while the missing_letter_ keys count from 1, hence p + 1 in the
    // lookup.
    auto row = d().get_list(manager_levels_keys::word_letters);
    while ((*row)[p].as_text() != "") ++p;
    const auto wanted = d().get_text(engine::key(manager_levels_keys::missing_letter_, p + 1));
    ASSERT_TRUE(robot().pick_next_letter());
    g->run(1);
    // One pick closes the board: the flag drops and the balls return while the chosen letter is
    // still flying to its ring.
    EXPECT_FALSE(test_support::written(d(), zamp_game_single_keys::power_board_active).as_bool());
    EXPECT_EQ(game().World->id_ficha, balls);  // NORMAL: all of them at once
    g->run_seconds(0.25);
    EXPECT_TRUE(ring(p)->activa);
    EXPECT_EQ(ring(p)->letter, wanted);
    // The letter fills the ring like any other but is worth 0, on its label as well as in the
    // word's points.
    EXPECT_EQ(ring(p)->points, 0);
    EXPECT_EQ(ring(p)->txt_points->txt_campo->text(), "0");
    EXPECT_EQ(test_support::written(d(), manager_levels_keys::word_points).as_int(), 0);
    EXPECT_EQ(d().get_int(manager_levels_keys::letters_added), 1);
    EXPECT_TRUE(powerup_on(2));
}

TEST_F(level_paths, TheAlphabetBoardBroughtUpDuringACheckStaysUpIntoTheNextWord) {
    start(1, 33);
    robot().set_paused(false);
    ASSERT_TRUE(g->run_until([this] { return d().get_bool(manager_levels_keys::verificando); }, 1200));
    // The robot is held so that it cannot pick a tile, which would close the board before the
    // check is over.
    robot().set_paused(true);
    tap_powerup(2);
    ASSERT_TRUE(d().get_bool(zamp_game_single_keys::power_board_active));
    ASSERT_TRUE(g->run_until(
        [this] {
            // Both conditions are needed, because the word could be counted while the check is
            // still running, and the board must be examined after the check.
            return d().get_int(manager_levels_keys::level_words) == 1 &&
                   !d().get_bool(manager_levels_keys::verificando);
        },
        200));
    EXPECT_TRUE(d().get_bool(zamp_game_single_keys::power_board_active));
    // With the board up, id_ficha() counts the 26 tiles and not the level's balls.
    EXPECT_EQ(game().id_ficha(), 26);
    for (const auto& t : game().tiles) EXPECT_TRUE(t->txt_letter->visible());
    // The next word is spelled from the board and then from the balls that come back.
    robot().set_paused(false);
    ASSERT_TRUE(g->run_until([this] { return d().get_int(manager_levels_keys::level_words) == 2; }, 1200));
    EXPECT_FALSE(test_support::written(d(), zamp_game_single_keys::power_board_active).as_bool());
}

TEST_F(level_paths, TheAlphabetBoardOnAnAnagramBoardDealsANewWordAndWaitsOutAPendingCheck) {
    start(1, 10);  // past the levels that introduce the buttons
    // Right away: a new target, no word counted, the board button grey until the next word.
    const auto first = d().get_text(manager_levels_keys::word_to_anagram);
    tap_powerup(2);
    // On an anagram board this power-up replaces the target instead of showing tiles, which is why
    // power_board_active stays false below.
    EXPECT_NE(d().get_text(manager_levels_keys::word_to_anagram), first);
    EXPECT_EQ(test_support::written(d(), manager_levels_keys::level_words).as_int(), 0);
    EXPECT_FALSE(powerup_on(2));
    EXPECT_FALSE(test_support::written(d(), zamp_game_single_keys::power_board_active).as_bool());
    // During a check: the word is judged and counted first, then the new deal follows.
    robot().set_paused(false);
    ASSERT_TRUE(g->run_until([this] { return d().get_bool(manager_levels_keys::verificando); }, 1200));
    robot().set_paused(true);
    // The first use left the button grey until the next word. This event frees it, so that the
    // second tap reaches the power-up during the check.
    EventCentral::getInstance().send(ProjectEvent::CHANGE_SCREEN, hud_bots_powerups_ids::active_powerup_2);
    const auto judged = d().get_text(manager_levels_keys::word_to_anagram);
    tap_powerup(2);
    // The target must not change under a running check, so the tap is only remembered and takes
    // effect once the verdict is in.
    EXPECT_EQ(d().get_text(manager_levels_keys::word_to_anagram), judged);
    EXPECT_TRUE(d().get_bool(manager_levels_keys::verificando));
    ASSERT_TRUE(g->run_until([this] { return !d().get_bool(manager_levels_keys::verificando); }, 200));
    // One word, not two: the target thrown away by the first use was never counted, and only the
    // judged one was.
    EXPECT_EQ(d().get_int(manager_levels_keys::level_words), 1);
    EXPECT_NE(d().get_text(manager_levels_keys::word_to_anagram), judged);
    EXPECT_FALSE(powerup_on(2));
    std::string dealt, wanted = d().get_text(manager_levels_keys::word_to_anagram);
    for (int i = 0; i < game().id_ficha(); ++i)
        if (auto b = game().launch->ficha[static_cast<std::size_t>(i)]; b && b->activo) dealt += b->letter;
    std::sort(dealt.begin(), dealt.end());
    std::sort(wanted.begin(), wanted.end());
    EXPECT_EQ(dealt, wanted);
}

TEST_F(level_paths, TheAlphabetBoardOnAnAnagramBoardWhileALetterFliesDealsAWholeNextWord) {
    // The game in which it was seen: the second path's first level on seed 4.
    g.reset();
    g = std::make_unique<game_harness>(4);
    start(2, 1);
    // Guards the setup: with another mechanic the power-up would bring up tiles, and the checks
    // below would not test a new deal.
    ASSERT_EQ(d().get_text(manager_levels_keys::mechanics), "ANAGRAM");
    ASSERT_TRUE(robot().pick_next_letter());
    // Five frames are well short of the flight, so the tap that follows replaces the word while
    // its letter is between board and ring.
    g->run(5);  // the letter is on its way to its ring
    tap_powerup(2);
    g->run(60);  // long past the flight's end
    EXPECT_EQ(test_support::written(d(), manager_levels_keys::letters_added).as_int(), 0);
    EXPECT_EQ(arrived(), 0u) << "the old letter must not land in the new row";
    EXPECT_EQ(first_placed(), 8u);
    EXPECT_FALSE(test_support::written(d(), manager_levels_keys::verificando).as_bool());

    // The new word takes every one of its letters before it is judged, and it is accepted.
    test_support::recorder rec({ProjectEvent::VERIFICA_WORD});
    const auto wanted = d().get_int(manager_levels_keys::num_letters);
    // Some slots can be filled from the start. They are counted here, as the player has to supply
    // only the rest.
    std::int64_t given = 0;
    for (const auto& l : *d().get_list(manager_levels_keys::word_letters)) given += !l.as_text().empty();
    // With num_letters 5 and 2 given, k runs 2, 3, 4 and three letters are picked. Before each
    // pick the row must still be unjudged, so a leftover from the old word cannot complete it
    // early.
    for (std::int64_t k = given; k < wanted; ++k) {
        EXPECT_FALSE(test_support::written(d(), manager_levels_keys::verificando).as_bool())
            << "judged after " << k << " of " << wanted;
        pick_one();
    }
    EXPECT_TRUE(d().get_bool(manager_levels_keys::verificando));
    ASSERT_TRUE(g->run_until([&] { return !rec.log.empty(); }, 60));
    EXPECT_EQ(rec.log, strings{"VERIFICA_WORD:bien"}) << d().get_text(manager_levels_keys::input_word);
    // Exactly one good word stands in the streak, so the abandoned word added nothing to it.
    EXPECT_EQ(d().get_int(zamp_game_single_keys::words_in_streak), 1);
}

TEST_F(level_paths, TheAlphabetBoardOnAnAnagramBoardWhileTheLastLetterFliesLetsTheWordBeJudgedFirst) {
    g.reset();
    g = std::make_unique<game_harness>(4);
    start(2, 1);
    std::int64_t given = 0;
    for (const auto& l : *d().get_list(manager_levels_keys::word_letters)) given += !l.as_text().empty();
    // Starting at given + 1 leaves one letter out: with 5 letters and 2 given, two are picked here
    // and the last is sent off separately below.
    for (std::int64_t k = given + 1; k < d().get_int(manager_levels_keys::num_letters); ++k) pick_one();
    const auto judged = d().get_text(manager_levels_keys::word_to_anagram);
    ASSERT_TRUE(robot().pick_next_letter());
    g->run(5);  // the row's last letter is on its way
    tap_powerup(2);
    // The full row takes precedence over the new deal, so the word is counted although the
    // power-up was tapped before its last letter arrived.
    ASSERT_TRUE(g->run_until([this] { return d().get_int(manager_levels_keys::level_words) == 1; }, 200))
        << "the full row is judged";
    ASSERT_TRUE(g->run_until([this] { return !d().get_bool(manager_levels_keys::verificando); }, 200));
    g->run(2);
    EXPECT_NE(d().get_text(manager_levels_keys::word_to_anagram), judged) << "then the new deal follows";
    EXPECT_EQ(arrived(), 0u);
    EXPECT_FALSE(powerup_on(2));
}

TEST_F(level_paths, NothingIsSpentOrPausedOnceTheLevelIsOver) {
    start(4, 1);
    // Kind 3 is emptied so that the calls below cover both branches: a kind with none left, which
    // could open the refill panel, and kinds with stock, which could be spent.
    d().set(engine::key(hud_single_powerups_keys::powerup_, 3), 0);
    robot().set_paused(false);
    ASSERT_TRUE(g->run_until([this] { return game().level_over(); }, 1200));
    // The recorder starts only after the end, so its log holds nothing from the play before it.
    test_support::recorder rec({ProjectEvent::CHANGE_SCREEN});
    tap_pause();
    // Called directly instead of through taps, so that a button which takes no touches cannot hide
    // what check_powerup does after the end.
    for (int k = 1; k <= 3; ++k) game().Powerups->check_powerup(k);
    EXPECT_EQ(count(rec.log, "CHANGE_SCREEN:open_alert_pause"), 0);
    EXPECT_EQ(count(rec.log, "CHANGE_SCREEN:open_alert_powerups"), 0);
    // The stock of 6 is untouched, which shows that the call spent nothing.
    EXPECT_EQ(d().get_int(engine::key(hud_single_powerups_keys::powerup_, 1)), 6);
    EXPECT_FALSE(test_support::written(d(), zamp_game_single_keys::set_pause_alert).as_bool());
    g->run_seconds(1);
    EXPECT_EQ(chain_steps, 1);
}

TEST_F(level_paths, ATapOnAnEmptyPowerUpOpensTheRefillPanelThatPausesWithoutThePausePanel) {
    start(4, 1);
    d().set(engine::key(hud_single_powerups_keys::powerup_, 1), 0);
    tap_powerup(1);
    EXPECT_TRUE(d().get_bool(manager_levels_keys::pause));
    EXPECT_FALSE(test_support::written(d(), manager_levels_keys::jugando).as_bool());
    // The refill panel sets the same pause flag as the pause button, so the flag alone cannot tell
    // the two apart; what is drawn can.
    EXPECT_FALSE(drawn(*pause_panel()));
}

// --- pause

TEST_F(level_paths, APauseDuringAFlightHoldsItUntilResume) {
    start(4, 1);
    ASSERT_TRUE(robot().pick_next_letter());
    // Two frames in, the letter has left its place but is far from landing.
    g->run(2);
    tap_pause();
    ASSERT_TRUE(d().get_bool(manager_levels_keys::pause));
    // Five seconds are many times a flight's length, so zero arrivals means that the flight stands
    // still and is not merely slow.
    g->run_seconds(5);
    EXPECT_EQ(arrived(), 0u);
    tap_on_pause_panel(pause_panel()->bot_play);
    // What is left of the flight fits into 0.3 s. The 0.8 s waited for the panel does not count,
    // as the game is still paused then.
    g->run_seconds(0.3);
    EXPECT_EQ(arrived(), 1u);
}

TEST_F(level_paths, APauseDuringACheckHoldsTheVerdictUntilResume) {
    start(4, 1);
    robot().set_paused(false);
    ASSERT_TRUE(g->run_until([this] { return d().get_bool(manager_levels_keys::verificando); }, 600));
    robot().set_paused(true);
    tap_pause();
    // Far longer than a check takes, so a verdict that ignored the pause would be in the log by
    // now.
    g->run_seconds(5);
    EXPECT_EQ(count(robot().events(), "VERIFICA_WORD:bien"), 0);
    tap_on_pause_panel(pause_panel()->bot_play);
    g->run_seconds(0.4);
    EXPECT_EQ(count(robot().events(), "VERIFICA_WORD:bien"), 1);
    EXPECT_EQ(d().get_int(manager_levels_keys::level_words), 1);
}

// --- quit and restart with the alphabet board up

TEST_F(level_paths, QuittingOrRestartingWithTheAlphabetBoardUpStartsTheNextLevelWithBalls) {
    // The two ways out differ in one step: quitting lands on the level map and the level is opened
    // again by hand, while a restart reopens it by itself.
    for (bool restart : {false, true}) {
        start(1, 33);
        tap_powerup(2);
        ASSERT_TRUE(d().get_bool(zamp_game_single_keys::power_board_active));
        tap_pause();
        tap_on_pause_panel(restart ? pause_panel()->bot_reset : pause_panel()->bot_menu);
        if (!restart) {
            EXPECT_EQ(g->app->visible_modules(), strings{"zamp_levels"});
            g->open(1, 33);
        }
        g->start_robot();
        ASSERT_TRUE(g->run_until([this] { return d().get_bool(manager_levels_keys::jugando); }, 300)) << restart;
        EXPECT_FALSE(test_support::written(d(), zamp_game_single_keys::power_board_active).as_bool()) << restart;
        // The count is back to the level's balls. A board flag carried over from the last round
        // would have left tiles in their place.
        EXPECT_EQ(game().World->id_ficha, d().get_int(manager_levels_keys::level_letters)) << restart;
        EXPECT_GT(game().World->Holder->num_children(), 0u) << restart;
        fresh_game();
    }
}

// --- the first levels of path 1

TEST_F(level_paths, TheFirstLevelsOfPathOneGateTheSlotsAndPointAtTheNewOne) {
    // The flags stand for the slots of kinds 3, 1 and 2 in that order, and a pointer_kind of 0
    // means that no pointer is shown.
    struct row {
        int level;
        bool hint, time, board;
        int pointer_kind;
    };
    const row rows[] = {{1, true, false, false, 3}, {2, true, false, false, 0}, {3, true, true, false, 1},
                        {4, true, true, false, 0},  {5, true, true, false, 0},  {6, true, true, true, 2}};
    for (const auto& r : rows) {
        start(1, r.level);
        auto& bar = *game().Powerups;
        // Puts the flags in order of kind, with an unused entry at 0 because kinds start at 1.
        // Level 3 gives false, true, false, true: slots 1 and 3 open, slot 2 shut.
        const bool on[] = {false, r.time, r.board, r.hint};
        for (int k = 1; k <= 3; ++k) EXPECT_EQ(bar.slot(k)->touchable(), on[k]) << r.level << " " << k;
        EXPECT_EQ(drawn(*bar.help->pointer), r.pointer_kind != 0) << r.level;
        if (r.pointer_kind) {
            // Over the middle of the new kind's button.
            const auto p = bar.help->pointer->bounds_in(&g->stage());
            const auto b = bar.slot(r.pointer_kind)->button(r.pointer_kind)->bounds_in(&g->stage());
            // Only the horizontal middles are compared, to within half a pixel, in stage
            // coordinates because pointer and button have different parents.
            EXPECT_NEAR(p.x + p.width / 2, b.x + b.width / 2, 0.5f) << r.level;
        }
        fresh_game();
    }
}

}  // namespace
