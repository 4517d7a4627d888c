// The level end as the player meets it: the rating prompt, the achievement pop-up and the level
// result panel, driven by the ids that open them and by taps on their buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Main_ids.hpp"
#include "conect/mc_facebook_ids.hpp"
#include "display/alertas/alert_game_achieve.hpp"
#include "display/alertas/alert_game_ids.hpp"
#include "display/alertas/alert_game_rate.hpp"
#include "display/alertas/alert_game_status.hpp"
#include "display/alertas/alert_game_status_ids.hpp"
#include "display/alertas/mc_ratebox_ids.hpp"
#include "display/alertas/mc_star_rate_ids.hpp"
#include "display/botones/mc_boton_level_ids.hpp"
#include "display/efectos/mc_effect_coins.hpp"
#include "display/huds/hud_alert_ids.hpp"
#include "display/huds/hud_single_ids.hpp"
#include "engine/bag.hpp"
#include "managers/level_tables_keys.hpp"
#include "managers/manager_achieves.hpp"
#include "managers/manager_achieves_ids.hpp"
#include "managers/manager_coins_ids.hpp"
#include "managers/manager_levels_ids.hpp"
#include "managers/manager_sound_ids.hpp"
#include "screens/zamp_game_single_ids.hpp"
#include "screens/zamp_home_ids.hpp"
#include "support/level_end.hpp"

using test_support::harness;
using test_support::recorder;

namespace {

// Holds a stage with the three panels, a recorder of what is sent, and data for a first win of
// path 1, level 3. A test changes only the values it is about, sends an opening id or taps a
// button, then reads the log, the panels and the data.
struct level_end : ::testing::Test {
    // Declared first, so it is built before the other members and destroyed after them; the panels
    // and the recorder are released while it still exists.
    harness h;
    test_support::level_end_assets assets;
    std::shared_ptr<alert_game_rate> rate;
    std::shared_ptr<alert_game_achieve> popup;
    std::shared_ptr<alert_game_status> status;
    // A pointer, because the recorder has to start listening inside SetUp, and one test runs SetUp
    // again to get a new one.
    std::unique_ptr<recorder> rec;
    // The ids that really opened a panel, in order. Other ids on the same channel appear only in
    // the recorder's log.
    std::vector<std::string> opened;

    // Also called in the middle of a test, after the listeners were reset, so it must set every
    // value it relies on and not count on a fresh start.
    void SetUp() override {
        // First on every channel, so the log reads in the order things were sent.
        rec =
            std::make_unique<recorder>(std::vector<std::string>{ProjectEvent::CHANGE_SCREEN, ProjectEvent::SHARED_EVENT,
                                                                ProjectEvent::CARGAR_DATOS, ProjectEvent::SET_ADS});
        auto& d = h.datos();
        d.set(Main_keys::screenWidth, 720);
        d.set(Main_keys::screenHeight, 1280);
        // No achievement is held yet, so a counter that reaches its mark counts as a new one.
        for (int n = 1; n <= 30; ++n) d.set(engine::key(manager_achieves_keys::achieve_get_, n), false);
        // With every counter at zero the check finds nothing new. Tests that want a pop-up raise
        // one of them, such as achv_words to 5 or achv_streak to 3.
        for (const char* k : {zamp_game_single_keys::achv_words, zamp_game_single_keys::achv_streak,
                              manager_achieves_keys::achv_usepower, manager_levels_keys::achv_streak_level,
                              hud_single_keys::achv_samecolor})
            d.set(k, 0);
        d.set(mc_ratebox_keys::player_rate_game, false);
        d.set(manager_levels_keys::board_type_game, "SINGLE");
        d.set(zamp_home_keys::single_game_mode, "RELAX");
        d.set(zamp_game_single_keys::type_end_game, "GOAL");
        d.set(manager_levels_keys::current_path, 1);
        d.set(manager_levels_keys::current_level, 3);
        // The goal is 5 words and the game below has 6, so the default end is a win.
        d.set(level_tables_keys::of(1, level_tables_keys::_goal_, 3), 5);
        // Keyed by level alone, while goal, words and score also take the path. The default score
        // of 150 passes 100 but not 200, which gives two stars.
        d.set(engine::key(level_tables_keys::level_stars_, 3), engine::value::make_list({0, 100, 200}));
        d.set(manager_levels_keys::level_words, 6);
        d.set(manager_levels_keys::level_score, 150);
        // Both stored bests start at zero, so the default win improves them.
        d.set(level_tables_keys::of(1, level_tables_keys::_words_, 3), 0);
        d.set(level_tables_keys::of(1, level_tables_keys::_score_, 3), 0);
        // The position stands on the level being played; winning level 3 moves it to 4.
        d.set(engine::key(alert_game_status_keys::current_pos_path_, 1), 3);
        // Permission for one payment. A paid win turns it off, so a test that expects coins a
        // second time has to set it again.
        d.set(mc_boton_level_keys::get_coins, true);
        d.set(mc_boton_level_keys::play_for_anim_map, true);
        d.set(hud_alert_keys::multiplier, 3);

        // Without this node on the stage nobody would answer set_achieves, and the chain from the
        // check to the result would stop there.
        h.stage().add_child(engine::make<manager_achieves>());
        rate = engine::make<alert_game_rate>();
        popup = engine::make<alert_game_achieve>();
        status = engine::make<alert_game_status>();
        for (auto p : {std::static_pointer_cast<engine::node>(status), std::static_pointer_cast<engine::node>(popup),
                       std::static_pointer_cast<engine::node>(rate)}) {
            h.stage().add_child(p);
            p->set_visible(false);
        }
        // Stand-in for the alert layer: the newest opening shows its panel alone.
        EventCentral::getInstance().addEventListener(ProjectEvent::CHANGE_SCREEN, [this](const ProjectEvent& e) {
            const std::string id = e.id_text();
            engine::node* panel = id == "init_game_rate"      ? static_cast<engine::node*>(rate.get())
                                  : id == "init_show_achieve" ? static_cast<engine::node*>(popup.get())
                                  : id == "init_fin_level"    ? static_cast<engine::node*>(status.get())
                                                              : nullptr;
            // An id that opens none of the three, such as set_achieves or gana_coins, must leave
            // the current panel as it is.
            if (!panel) return;
            for (auto* p : {static_cast<engine::node*>(rate.get()), static_cast<engine::node*>(popup.get()),
                            static_cast<engine::node*>(status.get())})
                p->set_visible(false);
            // Noted before init runs, so the list keeps the order of the openings even if an init
            // sends further ids, which come back through this same listener.
            opened.push_back(id);
            if (panel == rate.get()) rate->init();
            if (panel == popup.get()) popup->init();
            if (panel == status.get()) status->init();
            panel->set_visible(true);
        });
    }

    // The listeners run before this returns, so a test can check the outcome on the next line
    // without advancing time.
    void send(const char* id) { EventCentral::getInstance().send(ProjectEvent::CHANGE_SCREEN, id); }
    // Takes a whole log entry, "CHANNEL:id", and counts exact matches since the recorder was last
    // cleared.
    int count(const std::string& entry) const {
        return static_cast<int>(std::count(rec->log.begin(), rec->log.end(), entry));
    }
    // For set_sound the name of the sound is kept, for anything else the id.
    std::vector<std::string> sounds;
    // Every call adds one more listener, so a second call without a reset of the events would note
    // each sound twice.
    void hear_sounds() {
        EventCentral::getInstance().addEventListener(ProjectEvent::SOUNDS_ACTIONS, [this](const ProjectEvent& e) {
            sounds.push_back(e.id_text() == "set_sound" ? e.param(manager_sound_fields::sound).as_text() : e.id_text());
        });
    }
    // Numbers from 1, as a player counts them: stars_won[0] is reported as star 1. Only visibility
    // counts, so a star that is still at scale 0 is included.
    std::vector<int> stars_shown() const {
        std::vector<int> out;
        for (int i = 0; i < 3; ++i)
            if (status->stars_won[i]->visible()) out.push_back(i + 1);
        return out;
    }
    // Both conditions are needed: a button that is touchable but still faded, or fully drawn but
    // deaf, does not count as enabled.
    bool enabled(const mc_boton& b) const { return b.touchable() && b.alpha() == 1.0f; }
};

}  // namespace

// --- the chain

TEST_F(level_end, WithNothingNewTheChainIsOneCallInItsOrder) {
    // This flag is what adds check_pos_friend to the sequence; the same win without it, in the
    // next test, goes straight from gana_coins to save_won.
    h.datos().set(mc_facebook_keys::connect_facebook, true);
    send(manager_achieves_ids::set_achieves);
    // No time is advanced, so all of this happens inside the one send. The result opens from
    // within the check, which is why save_achieves comes last, after everything the panel has
    // sent.
    EXPECT_EQ(rec->log, (std::vector<std::string>{"CHANGE_SCREEN:set_achieves", "CHANGE_SCREEN:init_fin_level",
                                                  "CHANGE_SCREEN:gana_coins", "SHARED_EVENT:save_won",
                                                  "CARGAR_DATOS:check_pos_friend", "SHARED_EVENT:save_achieves"}));
    EXPECT_TRUE(status->visible());
}

TEST_F(level_end, ANewAchievementPopsUpAndTheResultFollowsTwoSecondsLater) {
    hear_sounds();
    // Five words are enough for the achievement whose name is checked below.
    h.datos().set(zamp_game_single_keys::achv_words, 5);
    send(manager_achieves_ids::set_achieves);
    // The achievements are saved at once and do not wait for the pop-up to end. The result is not
    // open yet.
    EXPECT_EQ(rec->log, (std::vector<std::string>{"CHANGE_SCREEN:set_achieves", "CHANGE_SCREEN:init_show_achieve",
                                                  "SHARED_EVENT:save_achieves"}));
    EXPECT_TRUE(popup->visible());
    EXPECT_EQ(popup->txt_name->txt_campo->text(), "SPELLING BEE");
    // The panel is visible at scale 0 and grows to full size within the first second.
    EXPECT_EQ(popup->scale_x(), 0.0f);
    EXPECT_EQ(sounds, (std::vector<std::string>{"sfxAchievement"}));
    h.seconds(1.0);
    EXPECT_FLOAT_EQ(popup->scale_x(), 1.0f);
    // 1.0 + 0.95 = 1.95 seconds, just short of the two; the 0.1 that follows passes them.
    h.seconds(0.95);
    EXPECT_EQ(count("CHANGE_SCREEN:init_fin_level"), 0);
    // Replaced meanwhile, it still leads on: it has no way to be skipped.
    popup->set_visible(false);
    h.seconds(0.1);
    // Three entries from the check and three from the result. Asserted first, because the next
    // line builds a range from begin() + 3.
    ASSERT_EQ(rec->log.size(), 6u);
    EXPECT_EQ(std::vector<std::string>(rec->log.begin() + 3, rec->log.end()),
              (std::vector<std::string>{"CHANGE_SCREEN:init_fin_level", "CHANGE_SCREEN:gana_coins",
                                        "SHARED_EVENT:save_won"}));
    EXPECT_EQ(opened, (std::vector<std::string>{"init_show_achieve", "init_fin_level"}));
}

TEST_F(level_end, ALevelLostOnTimeStillRunsTheCheck) {
    // Winning is not a condition for achievements: the streak of 3 still opens the pop-up, and the
    // result then shows the title for a loss.
    h.datos().set(zamp_game_single_keys::type_end_game, "TIME");
    h.datos().set(zamp_game_single_keys::achv_streak, 3);
    send(manager_achieves_ids::set_achieves);
    h.seconds(2.0);
    EXPECT_EQ(opened, (std::vector<std::string>{"init_show_achieve", "init_fin_level"}));
    EXPECT_EQ(status->txt_title->txt_campo->text(), "Time's up!");
}

// --- the rating prompt

TEST_F(level_end, EveryWayOutOfTheRatingPromptContinuesTheChainOnce) {
    struct row {
        const char* name;
        int stars;  // 0: no star chosen
        // Exactly one of the two member pointers is set in each row. The close button belongs to
        // the prompt itself, the four answers to the box inside it, so the pointer that is set
        // also tells which object to read it from.
        std::shared_ptr<mc_boton> alert_game_rate::*owner;
        std::shared_ptr<mc_boton> mc_ratebox::*button;
        bool rated;
        std::vector<std::string> sent;
    };
    // "close" and "later" leave player_rate_game false, the other three answers turn it on. Only
    // "yes" goes on to rate_app_game. Every row ends with set_achieves, which is what keeps the
    // chain going.
    const std::vector<row> table = {
        {"close", 0, &alert_game_rate::bot_close, nullptr, false, {"CHANGE_SCREEN:set_achieves"}},
        {"later", 4, nullptr, &mc_ratebox::bot_may, false, {"CHANGE_SCREEN:set_achieves"}},
        {"yes",
         5,
         nullptr,
         &mc_ratebox::bot_yes,
         true,
         {"CHANGE_SCREEN:rate_and_achieves", "SHARED_EVENT:save_player_rate_game", "CHANGE_SCREEN:rate_app_game",
          "CHANGE_SCREEN:set_achieves"}},
        {"no",
         4,
         nullptr,
         &mc_ratebox::bot_no,
         true,
         {"CHANGE_SCREEN:rate_bot_no", "SHARED_EVENT:save_player_rate_game", "CHANGE_SCREEN:set_achieves"}},
        {"message",
         2,
         nullptr,
         &mc_ratebox::bot_message,
         true,
         {"CHANGE_SCREEN:rate_bot_message", "CHANGE_SCREEN:message_us", "CHANGE_SCREEN:set_achieves"}},
    };
    for (const auto& r : table) {
        // The rows share one fixture. The last answer may have set the flag, and the win that
        // followed used up get_coins; left so, the count of gana_coins below would be 0.
        h.datos().set(mc_ratebox_keys::player_rate_game, false);
        h.datos().set(mc_boton_level_keys::get_coins, true);
        opened.clear();
        send(alert_game_ids::init_game_rate);
        ASSERT_TRUE(rate->visible()) << r.name;
        // The answers stay hidden until a star is chosen, so the "close" row leaves without ever
        // seeing the box.
        EXPECT_FALSE(rate->ratebox->visible()) << r.name;
        if (r.stars > 0) {
            // Stars count from 1 and the buttons from 0: four stars is botones[3].
            h.tap(*rate->star_rate->botones[r.stars - 1]);
            h.seconds(2.5);  // the box has swung in
        }
        // Drops the opening and the star's own events, so the log begins with what the button
        // sends.
        rec->clear();
        // The first dereference reads the member of the prompt, the second the member of its box;
        // both arrive at the button to tap.
        const mc_boton& b = r.owner ? *((*rate).*r.owner) : *((*rate->ratebox).*r.button);
        h.tap(b);
        ASSERT_GE(rec->log.size(), r.sent.size()) << r.name;
        // What the answer sends, up to the check; then the check opens the result once.
        auto check_at = std::find(rec->log.begin(), rec->log.end(), "CHANGE_SCREEN:set_achieves");
        EXPECT_EQ(std::vector<std::string>(rec->log.begin(), check_at + 1), r.sent) << r.name;
        EXPECT_EQ(h.datos().get_bool(mc_ratebox_keys::player_rate_game), r.rated) << r.name;
        // Counted over the whole log, so a second check or a second payment after the compared
        // part would show here.
        EXPECT_EQ(count("CHANGE_SCREEN:set_achieves"), 1) << r.name;
        EXPECT_EQ(count("CHANGE_SCREEN:gana_coins"), 1) << r.name;
        EXPECT_EQ(opened, (std::vector<std::string>{"init_game_rate", "init_fin_level"})) << r.name;
        EXPECT_TRUE(status->visible()) << r.name;
    }
}

TEST_F(level_end, TheAnswerBoxFitsTheStarCountAndSwingsFromItsStart) {
    send(alert_game_ids::init_game_rate);
    auto& box = *rate->ratebox;
    // Index 2 is the third star. Together with the table above: two and three stars bring the low
    // box with its message button, four and five the high box with yes, no and later.
    h.tap(*rate->star_rate->botones[2]);
    EXPECT_TRUE(box.visible());
    EXPECT_TRUE(box.box_low->visible() && box.bot_message->visible());
    EXPECT_FALSE(box.box_high->visible() || box.bot_yes->visible() || box.bot_no->visible() || box.bot_may->visible());
    EXPECT_EQ(rate->star_rate->caption_shown(), 3);
    // Choosing a star lights it and all those before it.
    for (int n = 1; n <= 5; ++n) EXPECT_EQ(rate->star_rate->star_on(n), n <= 3) << n;

    // Stops in the middle of the swing, so the next choice meets a box that is still moving.
    h.seconds(1.0);
    EXPECT_GT(std::abs(box.rotation() - (10 - 4 * std::numbers::pi)), 1.0);  // swinging toward rest
    // Sends the star's id directly instead of tapping it. The new choice has to put the moving box
    // back to its start, about 10 - 12.57 = -2.57, and to alpha 0; otherwise it would go on from
    // wherever it was.
    send(engine::key(mc_star_rate_ids::bot_rat_star_, 5).c_str());
    EXPECT_NEAR(box.rotation(), 10 - 4 * std::numbers::pi, 1e-4);
    EXPECT_EQ(box.alpha(), 0.0f);
    EXPECT_TRUE(box.box_high->visible() && box.bot_yes->visible() && box.bot_no->visible() && box.bot_may->visible());
    EXPECT_FALSE(box.box_low->visible() || box.bot_message->visible());
    // Long enough for the whole swing: the box rests at rotation 0, fully opaque.
    h.seconds(2.5);
    EXPECT_NEAR(box.rotation(), 0.0f, 1e-4);
    EXPECT_FLOAT_EQ(box.alpha(), 1.0f);

    // Each opening starts again with no star and no box.
    send(alert_game_ids::init_game_rate);
    EXPECT_FALSE(box.visible());
    EXPECT_EQ(rate->star_rate->caption_shown(), 0);
    for (int n = 1; n <= 5; ++n) EXPECT_FALSE(rate->star_rate->star_on(n));
}

// --- the result panel

TEST_F(level_end, StarsFollowThisGamesScoreEachThresholdOnItsOwn) {
    struct row {
        int score;
        // Scores to beat for stars two and three. The first star has no column, as its threshold
        // stays 0.
        int second, third;
        const char* end;
        std::vector<int> stars;
    };
    // A threshold has to be passed, not just reached: 100 against 100 gives one star, 101 gives
    // two. The first star comes with the win, even at score 0. Running out of time gives none,
    // whatever the score.
    const std::vector<row> table = {
        {0, 100, 200, "GOAL", {1}},         {100, 100, 200, "GOAL", {1}},
        {101, 100, 200, "GOAL", {1, 2}},    {200, 100, 200, "GOAL", {1, 2}},
        {201, 100, 200, "GOAL", {1, 2, 3}}, {250, 300, 200, "GOAL", {1, 3}},  // the third star does not need the second
        {999, 100, 200, "TIME", {}},
    };
    for (const auto& r : table) {
        sounds.clear();
        h.datos().set(manager_levels_keys::level_score, r.score);
        h.datos().set(engine::key(level_tables_keys::level_stars_, 3),
                      engine::value::make_list({0, r.second, r.third}));
        h.datos().set(zamp_game_single_keys::type_end_game, r.end);
        send(alert_game_ids::init_fin_level);
        EXPECT_EQ(stars_shown(), r.stars) << r.score << " " << r.end;
        // By three seconds every star that was won has grown to full size.
        h.seconds(3.0);
        for (int s : r.stars) EXPECT_FLOAT_EQ(status->stars_won[s - 1]->scale_x(), 1.0f) << r.score;
        // Seven seconds in all, beyond the last timed step of the panel at six, so nothing from
        // this opening runs on into the next row.
        h.seconds(4.0);
    }
}

TEST_F(level_end, StarsGrowInTurnWithTheirBurstAndSound) {
    hear_sounds();
    // Passes both 100 and 200, so all three stars take part.
    h.datos().set(manager_levels_keys::level_score, 500);
    send(alert_game_ids::init_fin_level);
    for (auto& s : status->stars_won) EXPECT_EQ(s->scale_x(), 0.0f);
    // The bursts start half a second apart: the first is running at 1.0 while the second is
    // silent, and the second is running at 1.5.
    h.seconds(1.0);
    EXPECT_TRUE(status->effects[0]->emitter->emitting());
    EXPECT_FALSE(status->effects[1]->emitter->emitting());
    h.seconds(0.5);
    EXPECT_TRUE(status->effects[1]->emitter->emitting());
    h.seconds(0.5);
    std::vector<std::string> stars;
    // Other sounds play as the panel opens, so only names that begin with "sfxStar" are kept;
    // rfind with position 0 tests just the beginning.
    for (auto& s : sounds)
        if (s.rfind("sfxStar", 0) == 0) stars.push_back(s);
    EXPECT_EQ(stars, (std::vector<std::string>{"sfxStar1 v2", "sfxStar2 v2", "sfxStar3 v2"}));
}

TEST_F(level_end, CoinsArePaidOnceForAFirstWinAndCountUp) {
    struct row {
        const char* mode;
        int words;
        bool pays;
        int earn;
    };
    // TIMED pays double, 2 x 66 = 132. Four words miss the goal of 5 and earn nothing, though the
    // end is still "GOAL". The last row is a full win with the permission already used up.
    const std::vector<row> table = {
        {"RELAX", 6, true, 66}, {"TIMED", 6, true, 132}, {"RELAX", 4, true, 0}, {"RELAX", 6, false, 0}};
    for (const auto& r : table) {
        rec->clear();
        h.datos().set(zamp_home_keys::single_game_mode, r.mode);
        h.datos().set(manager_levels_keys::level_words, r.words);
        // Set for each row, since a paid win before it has turned it off.
        h.datos().set(mc_boton_level_keys::get_coins, r.pays);
        send(alert_game_ids::init_fin_level);
        EXPECT_EQ(status->coins_earn, r.earn) << r.mode << r.words << r.pays;
        EXPECT_EQ(count("CHANGE_SCREEN:gana_coins"), r.earn > 0 ? 1 : 0);
        if (r.earn > 0) {
            // The event carries the full amount at the opening; the payment does not wait for the
            // counter on the panel.
            auto it = std::find_if(rec->events.begin(), rec->events.end(),
                                   [](const ProjectEvent& e) { return e.id_text() == "gana_coins"; });
            EXPECT_EQ(it->param(manager_coins_fields::gana).as_int(), r.earn);
        }
        // coins_earn is known already, but the text starts from zero because coins_win counts up
        // to it.
        EXPECT_EQ(status->win_coins->txt_coins->txt_campo->text(), "+0");
        // At 1.9 seconds the counter is strictly between zero and the amount; at 2.9 it has
        // arrived.
        h.seconds(1.9);
        if (r.earn > 0) {
            EXPECT_GT(status->coins_win, 0);
            EXPECT_LT(status->coins_win, r.earn);
        }
        h.seconds(1.0);
        EXPECT_EQ(status->coins_win, r.earn);
        EXPECT_EQ(status->win_coins->txt_coins->txt_campo->text(), "+" + std::to_string(r.earn));
        // Brings the row to 6.9 seconds, past the moment the buttons wake, before the panel is
        // opened again.
        h.seconds(4.0);
    }
}

TEST_F(level_end, ASecondOpeningForTheSameEndPaysNothing) {
    send(alert_game_ids::init_fin_level);
    EXPECT_EQ(status->coins_earn, 66);
    // The first opening uses up the permission by itself; no button has to be tapped for that.
    EXPECT_FALSE(test_support::written(h.datos(), mc_boton_level_keys::get_coins).as_bool());
    rec->clear();
    send(alert_game_ids::init_fin_level);
    // Worked out anew at each opening, so the 66 of the first does not linger on the panel.
    EXPECT_EQ(status->coins_earn, 0);
    EXPECT_EQ(count("CHANGE_SCREEN:gana_coins"), 0);
    EXPECT_EQ(count("SHARED_EVENT:save_won"), 1);  // bests and position may be saved again
}

TEST_F(level_end, AWinReplayedFromThePanelPaysNoCoins) {
    // The game is lost first, so no coins have been paid when the replay is tapped. A loss wakes
    // this button at once, which is why no time passes before the tap.
    h.datos().set(zamp_game_single_keys::type_end_game, "TIME");
    send(alert_game_ids::init_fin_level);
    h.tap(*status->bot_reset);
    EXPECT_EQ(count("CHANGE_SCREEN:open_game"), 1);
    // Choosing the replay is enough to lose the payment: the goal reached afterwards finds the
    // flag off and earns 0.
    EXPECT_FALSE(test_support::written(h.datos(), mc_boton_level_keys::get_coins).as_bool());
    h.datos().set(zamp_game_single_keys::type_end_game, "GOAL");
    rec->clear();
    send(alert_game_ids::init_fin_level);
    EXPECT_EQ(count("CHANGE_SCREEN:gana_coins"), 0);
    EXPECT_EQ(status->coins_earn, 0);
}

TEST_F(level_end, AWinKeepsTheBestsAndMovesThePosition) {
    struct row {
        // The old values are the stored bests, words and score are this game's, and pos is the
        // position expected afterwards.
        int level, old_words, old_score, words, score, pos;
    };
    // Words and score are compared separately. In the second row the words stay at 9, since 6 is
    // lower, while the score rises from 100 to 150.
    const std::vector<row> table = {
        {3, 0, 0, 6, 150, 4},    // first win
        {3, 9, 100, 6, 150, 4},  // best words and best score from different games
        {3, 6, 150, 6, 150, 4},  // equal values change nothing
        {3, 9, 400, 6, 150, 4},  // a lower score leaves the best score as it was
        {50, 0, 0, 6, 150, 50},  // the last level keeps the position at 50
    };
    for (const auto& r : table) {
        auto& d = h.datos();
        d.set(engine::key(alert_game_status_keys::current_pos_path_, 1),
              20);  // an earlier level won again moves it back
        d.set(manager_levels_keys::current_level, r.level);
        // SetUp prepared only level 3. Level 50 needs its own goal and star thresholds to count as
        // a win.
        d.set(level_tables_keys::of(1, level_tables_keys::_goal_, r.level), 5);
        d.set(engine::key(level_tables_keys::level_stars_, r.level), engine::value::make_list({0, 100, 200}));
        d.set(level_tables_keys::of(1, level_tables_keys::_words_, r.level), r.old_words);
        d.set(level_tables_keys::of(1, level_tables_keys::_score_, r.level), r.old_score);
        d.set(manager_levels_keys::level_words, r.words);
        d.set(manager_levels_keys::level_score, r.score);
        // Lowered for every row, so finding it true below proves that this win raised it.
        d.set(mc_boton_level_keys::anim_level_map, false);
        send(alert_game_ids::init_fin_level);
        EXPECT_EQ(d.get_int(level_tables_keys::of(1, level_tables_keys::_words_, r.level)),
                  std::max(r.old_words, r.words));
        EXPECT_EQ(d.get_int(level_tables_keys::of(1, level_tables_keys::_score_, r.level)),
                  std::max(r.old_score, r.score));
        // The position is the level won plus one, but at most 50: level 3 gives 4, even down from
        // 20, and level 50 stays at 50.
        EXPECT_EQ(d.get_int(engine::key(alert_game_status_keys::current_pos_path_, 1)), r.pos);
        EXPECT_TRUE(d.get_bool(mc_boton_level_keys::anim_level_map));
        // The panel shows the best after the update, so a new record appears at once.
        EXPECT_EQ(status->txt_best_2->txt_campo->text(), std::to_string(std::max(r.old_score, r.score)));
        h.seconds(7.0);
    }
}

TEST_F(level_end, AWinOfALevelOutsideTheMapPaysNothingAndMovesNoPath) {
    auto& d = h.datos();
    // The first numbers on either side of the map's levels, 1 to 50.
    for (int level : {0, 51}) {
        // Far from what a move would give, 1 for level 0 and 50 or 52 for level 51, so any change
        // of the position would show.
        d.set(engine::key(alert_game_status_keys::current_pos_path_, 1), 7);
        d.set(manager_levels_keys::current_level, level);
        d.set(mc_boton_level_keys::get_coins, true);
        d.set(manager_levels_keys::level_words, 6);
        d.set(manager_levels_keys::level_score, 150);
        rec->clear();
        send(alert_game_ids::init_fin_level);
        // Runs past every timed step first, so a late payment or save would be caught as well.
        h.seconds(7.0);
        EXPECT_EQ(d.get_int(engine::key(alert_game_status_keys::current_pos_path_, 1)), 7) << level;
        EXPECT_EQ(count("CHANGE_SCREEN:gana_coins"), 0) << level;
        EXPECT_EQ(count("SHARED_EVENT:save_won"), 0) << level;
        // Not just zero but absent: the win must not create entries for a level that is not on the
        // map.
        EXPECT_FALSE(d.has(level_tables_keys::of(1, level_tables_keys::_score_, level))) << level;
        EXPECT_FALSE(d.has(level_tables_keys::of(1, level_tables_keys::_words_, level))) << level;
    }
}

TEST_F(level_end, ALossKeepsEverythingAndOffersMenuAndReplayAtOnce) {
    auto& d = h.datos();
    d.set(zamp_game_single_keys::type_end_game, "TIME");
    // Above this game's 150, so the panel has to show two different numbers, the score and the
    // untouched best.
    d.set(level_tables_keys::of(1, level_tables_keys::_score_, 3), 400);
    d.set(mc_boton_level_keys::anim_level_map, false);
    send(alert_game_ids::init_fin_level);
    EXPECT_EQ(status->txt_title->txt_campo->text(), "Time's up!");
    EXPECT_EQ(status->txt_score_2->txt_campo->text(), "150");
    EXPECT_EQ(status->txt_best_2->txt_campo->text(), "400");
    EXPECT_EQ(status->win_coins->txt_coins->txt_campo->text(), "+0");
    // The opening is the only entry: a loss sends no payment and no save.
    EXPECT_EQ(rec->log, (std::vector<std::string>{"CHANGE_SCREEN:init_fin_level"}));
    EXPECT_EQ(d.get_int(engine::key(alert_game_status_keys::current_pos_path_, 1)), 3);
    // The game had 6 words, yet the stored best stays at 0, because only a win may write it.
    EXPECT_EQ(test_support::written(d, level_tables_keys::of(1, level_tables_keys::_words_, 3)).as_int(), 0);
    EXPECT_FALSE(test_support::written(d, mc_boton_level_keys::anim_level_map).as_bool());
    EXPECT_TRUE(enabled(*status->bot_menu));
    EXPECT_TRUE(enabled(*status->bot_reset));
    EXPECT_FALSE(enabled(*status->bot_next));
    // Past the six seconds at which a win has woken all three buttons; after a loss "next" stays
    // asleep.
    h.seconds(7.0);
    EXPECT_FALSE(enabled(*status->bot_next));
}

TEST_F(level_end, TheButtonsWakeAtThreePointOneOrSixSecondsAfterTheAdsRule) {
    struct row {
        int path, level;
        bool ads;
    };
    // The first two levels of path 1 have no banner and their buttons wake at 3.1 seconds. From
    // level 3 on path 1, and already on level 1 of path 2, the banner is asked for and they wake
    // at six.
    for (const auto& r : std::vector<row>{{1, 1, false}, {1, 2, false}, {1, 3, true}, {2, 1, true}}) {
        auto& d = h.datos();
        d.set(manager_levels_keys::current_path, r.path);
        d.set(manager_levels_keys::current_level, r.level);
        // Each round plays another level, which needs a goal of its own for the game to be a win;
        // otherwise "next" would never wake.
        d.set(level_tables_keys::of(r.path, level_tables_keys::_goal_, r.level), 5);
        rec->clear();
        hear_sounds();
        send(alert_game_ids::init_fin_level);
        EXPECT_FALSE(enabled(*status->bot_menu) || enabled(*status->bot_next) || enabled(*status->bot_reset));
        // Just before 3.1. The banner has been asked for by now, in the rounds that have one.
        h.seconds(3.05);
        EXPECT_EQ(count("SET_ADS:ads_banner"), r.ads ? 1 : 0) << r.path << ":" << r.level;
        EXPECT_NE(std::find(sounds.begin(), sounds.end(), "sfxWelcomeWin"), sounds.end());
        // 3.15 seconds: only the rounds without a banner have their buttons awake.
        h.seconds(0.1);
        EXPECT_EQ(enabled(*status->bot_next), !r.ads) << r.path << ":" << r.level;
        // 6.05 seconds: now the rounds with a banner have them too.
        h.seconds(2.9);
        EXPECT_TRUE(enabled(*status->bot_menu) && enabled(*status->bot_next) && enabled(*status->bot_reset));
        EventCentral::getInstance().reset();  // drop this round's listeners before the next
        // The reset also dropped the recorder and the listener that opens the panels, so both are
        // set up again together with fresh panels and data.
        SetUp();
    }
}

TEST_F(level_end, TheButtonsLeadOnOnlyWhileTheBoardIsSingle) {
    struct row {
        const char* link;
        int level;
        std::vector<std::string> sent;
        // Each round starts from 3. Closing to the map and replaying put it back to 1, while
        // "next" leaves it as it was.
        int multiplier;
    };
    // "next" on level 50 has no following level in the path, so init_end_path is sent after the
    // map is opened.
    const std::vector<row> table = {
        {"close_status_levels", 3, {"CHANGE_SCREEN:open_levels"}, 1},
        {"bot_next", 3, {"CHANGE_SCREEN:open_levels"}, 3},
        {"bot_next", 50, {"CHANGE_SCREEN:open_levels", "CHANGE_SCREEN:init_end_path"}, 3},
        {"bot_reset_level", 3, {"CHANGE_SCREEN:open_game"}, 1},
    };
    for (const auto& r : table) {
        h.datos().set(manager_levels_keys::current_level, r.level);
        h.datos().set(hud_alert_keys::multiplier, 3);
        // With another board type the id is heard but not acted on: the log holds only the id
        // itself, and the multiplier keeps its 3.
        h.datos().set(manager_levels_keys::board_type_game, "MULTIPLAYER");
        rec->clear();
        send(r.link);
        EXPECT_EQ(rec->log.size(), 1u) << r.link;
        EXPECT_EQ(h.datos().get_int(hud_alert_keys::multiplier), 3);
        h.datos().set(manager_levels_keys::board_type_game, "SINGLE");
        rec->clear();
        send(r.link);
        // The first entry is the link this test sent; what follows is the panel's answer.
        EXPECT_EQ(std::vector<std::string>(rec->log.begin() + 1, rec->log.end()), r.sent) << r.link;
        EXPECT_EQ(h.datos().get_int(hud_alert_keys::multiplier), r.multiplier) << r.link;
    }
}

TEST_F(level_end, RowsAndCoinsAreCentredOnThePanelsAxis) {
    send(alert_game_ids::init_fin_level);
    // Label, a gap of 15 and value form one row, moved left by half its width. With widths of 100
    // and 45 the row is 160 wide and starts at -80, so it ends at 80.
    auto row_x = [](const mc_texto& label, const mc_texto& value) {
        return -(label.txt_campo->text_width() + 15 + value.txt_campo->text_width()) / 2;
    };
    EXPECT_FLOAT_EQ(status->row_score->x(), row_x(*status->txt_score_1, *status->txt_score_2));
    EXPECT_FLOAT_EQ(status->txt_score_2->x(), status->txt_score_1->txt_campo->text_width() + 15);
    EXPECT_FLOAT_EQ(status->row_best->x(), row_x(*status->txt_best_1, *status->txt_best_2));
    EXPECT_FLOAT_EQ(status->row_best->y(), status->row_score->y() + 70);
    auto& coins = *status->win_coins;
    // Read from the text as it stands, because the coin and the whole group are placed by its
    // width. A text 42 wide puts the coin at 72 and the group at -(42 + 30 + 28) / 2 = -50.
    const float text_w = coins.txt_coins->txt_campo->text_width();
    EXPECT_FLOAT_EQ(coins.coin->x(), text_w + 30);
    EXPECT_FLOAT_EQ(coins.x(), -(text_w + 30 + 28) / 2);
    EXPECT_FLOAT_EQ(coins.y(), 75);
}

// Needs no panels, so it builds its own harness and assets instead of using the fixture.
TEST(mc_effect_coins_burst, EmitsForAShortBurstThenIdles) {
    harness h;
    test_support::level_end_assets assets;
    auto fx = engine::make<mc_effect_coins>(10.0f, 20.0f);
    h.stage().add_child(fx);
    ASSERT_TRUE(fx->emitter->valid());
    // Being on the stage must not start the effect; only init does.
    h.frames(10);
    EXPECT_EQ(fx->emitter->num_particles(), 0u);
    fx->init();
    h.frames(3);
    EXPECT_TRUE(fx->emitter->emitting());
    EXPECT_GT(fx->emitter->num_particles(), 0u);
    // The emission has ended by now, but particles already in the air live on, so their number is
    // checked only after two more seconds.
    h.seconds(0.15);
    EXPECT_FALSE(fx->emitter->emitting());
    h.seconds(2.0);
    EXPECT_EQ(fx->emitter->num_particles(), 0u);
}
