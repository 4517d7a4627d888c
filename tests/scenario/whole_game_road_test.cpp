// The whole game as a player meets it, every step a finger's tap on the real node (hit-tested, so
// that a tap under a curtain or off screen fails the test): a newcomer's road from the first start
// through the home screen, the mode chooser and the map to level 1 and back to the map; coins spent
// on path 2 and on the timed mode; the result panel's buttons; the rating prompt of a run's fifth
// level end; and the outside services on this machine after a won level.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "app_stage_wendrake_ids.hpp"
#include "conect/mc_facebook_ids.hpp"
#include "display/alertas/alert_game_achieve.hpp"
#include "display/alertas/alert_game_end_path.hpp"
#include "display/alertas/alert_game_rate.hpp"
#include "display/alertas/alert_game_status.hpp"
#include "display/alertas/alert_game_status_ids.hpp"
#include "display/alertas/alert_game_unlocked.hpp"
#include "display/alertas/mc_ratebox_ids.hpp"
#include "engine/bag.hpp"
#include "managers/level_tables_keys.hpp"
#include "managers/manager_coins_ids.hpp"
#include "managers/manager_levels_ids.hpp"
#include "menus/mc_levels_top_bar.hpp"
#include "menus/menu_levels_path.hpp"
#include "menus/menu_paths.hpp"
#include "screens/zamp_home.hpp"
#include "screens/zamp_home_ids.hpp"
#include "screens/zamp_levels.hpp"
#include "support/game_harness.hpp"
#include "support/scratch_folder.hpp"

namespace {

using strings = std::vector<std::string>;
using test_support::game_harness;

std::ptrdiff_t index_of(const strings& log, const std::string& entry) {
    const auto it = std::find(log.begin(), log.end(), entry);
    return it == log.end() ? -1 : it - log.begin();
}

struct road : ::testing::Test {
    std::unique_ptr<game_harness> g;
    game_harness::setup setup;

    void SetUp() override { start(); }
    void start() {
        g.reset();  // one game at a time: the old one goes first
        g = std::make_unique<game_harness>(setup);
    }
    engine::bag& d() { return g->datos(); }
    template <class T>
    T& module() {
        for (auto& m : g->app->modules())
            if (auto t = std::dynamic_pointer_cast<T>(m)) return *t;
        throw std::runtime_error("no such module");
    }
    zamp_home& home() { return module<zamp_home>(); }
    zamp_levels& map() { return module<zamp_levels>(); }
    mc_boton_level& level_button(int level, int path = 1) { return *map().scroller(path)->button(level); }
    mc_item_paths& path_item(int path) { return *map().top_bar->selector->items[static_cast<std::size_t>(path - 1)]; }
    template <class P>
    std::shared_ptr<P> panel() {
        return g->alerts->panel<P>();
    }
    template <class P>
    bool showing() {
        return g->alerts->visible() && g->alerts->shown_panel() == std::static_pointer_cast<engine::node>(panel<P>());
    }
    void credit(int coins) {
        EventCentral::getInstance().send(ProjectEvent::CHANGE_SCREEN, manager_coins_ids::gana_coins,
                                         {{manager_coins_fields::gana, coins}});
    }

    // Home, play, and a mode button of the chooser, each once it has popped in.
    void choose_mode(bool timed = false) {
        g->run_seconds(1.3);
        ASSERT_TRUE(g->press(*home().bot_single));
        g->run_seconds(1.1);
        ASSERT_TRUE(g->press(timed ? *home().select_mode->bot_timed : *home().select_mode->bot_relaxed));
        g->run_seconds(1);
    }
    // A level button of the map, then the robot on the level it opens.
    void play_from_map(int level) {
        ASSERT_TRUE(g->press(level_button(level)));
        ASSERT_EQ(g->app->visible_modules(), strings{"zamp_game_single"});
        g->start_robot();
    }
    // The robot on a level opened as the level button does, played until the result stands still.
    void win(int path, int level) {
        g->open(path, level);
        g->start_robot();
        ASSERT_TRUE(g->play_to_end());
        ASSERT_TRUE(showing<alert_game_status>());
    }
};

// --- the newcomer's road

TEST_F(road, ANewcomerGoesFromTheFirstStartThroughLevelOneBackToTheMapWithLevelTwoOpen) {
    EXPECT_EQ(g->app->visible_modules(), strings{"zamp_home"});
    choose_mode();
    EXPECT_EQ(g->app->visible_modules(), strings{"zamp_levels"});
    EXPECT_TRUE(map().scroller(1)->shown());
    EXPECT_TRUE(level_button(1).marker_shown());
    EXPECT_FALSE(level_button(2).is_open());

    test_support::recorder rec({ProjectEvent::CHANGE_SCREEN});
    play_from_map(1);
    ASSERT_TRUE(g->run_until([this] { return showing<alert_game_achieve>(); }, 60 * 60 * 5))
        << "the first level's streak is a new achievement";
    EXPECT_EQ(index_of(rec.log, "CHANGE_SCREEN:init_fin_level"), -1) << "the pop-up comes before the result";
    ASSERT_TRUE(g->play_to_end());
    ASSERT_TRUE(showing<alert_game_status>());
    auto status = panel<alert_game_status>();
    EXPECT_EQ(status->txt_title->txt_campo->text(), "Great!");
    EXPECT_EQ(d().get_int(manager_coins_keys::coins), 11 * d().get_int(manager_levels_keys::level_words));

    ASSERT_TRUE(g->press(*status->bot_menu->Imagen));
    EXPECT_EQ(g->app->visible_modules(), strings{"zamp_levels"});
    g->run_seconds(3);  // the marker's advance
    EXPECT_TRUE(level_button(2).is_open());
    EXPECT_TRUE(level_button(2).marker_shown());
    EXPECT_EQ(d().get_int(engine::key(alert_game_status_keys::current_pos_path_, 1)), 2);
    EXPECT_EQ(d().get_int(level_tables_keys::of(1, level_tables_keys::_words_, 1)),
              d().get_int(manager_levels_keys::level_words));
}

TEST_F(road, PathTwoBoughtFromTheSelectorIsChargedOnceAndKeptAfterARestart) {
    test_support::scratch_folder folder;
    setup.store_file = folder.file("wendrake_game");
    start();
    credit(1500);
    choose_mode();
    ASSERT_TRUE(g->press(*path_item(2).lock_pictures[0]));
    ASSERT_TRUE(showing<alert_game_unlocked>());
    g->run_seconds(1);
    auto offer = panel<alert_game_unlocked>();
    ASSERT_TRUE(g->press(*offer->bot_path_2->Imagen));
    EXPECT_EQ(d().get_int(manager_coins_keys::coins), 500);
    EXPECT_FALSE(d().get_bool(manager_coins_keys::path_locked_2, true));
    EXPECT_FALSE(g->alerts->visible());
    g->run_seconds(1);
    EXPECT_EQ(d().get_int(manager_coins_keys::coins), 500) << "the price is taken once";
    // The item shows the path's picture; the map stays on path 1 until the item is tapped.
    EXPECT_TRUE(path_item(2).path_pictures[1]->visible());
    EXPECT_FALSE(path_item(2).lock_pictures[0]->visible());
    EXPECT_TRUE(map().scroller(1)->shown());
    ASSERT_TRUE(g->press(*path_item(2).path_pictures[1]));
    EXPECT_TRUE(map().scroller(2)->shown());
    EXPECT_FALSE(map().scroller(1)->shown());

    start();
    EXPECT_EQ(d().get_int(manager_coins_keys::coins), 500);
    EXPECT_FALSE(d().get_bool(manager_coins_keys::path_locked_2, true));
    choose_mode();
    EXPECT_TRUE(path_item(2).path_pictures[1]->visible());
}

TEST_F(road, TheTimedModeBoughtThroughTheChooserRunsTheClockOfItsLevels) {
    credit(600);
    g->run_seconds(1.3);
    ASSERT_TRUE(g->press(*home().bot_single));
    g->run_seconds(1.1);
    ASSERT_TRUE(g->press(*home().select_mode->bot_timed_locked));
    ASSERT_TRUE(showing<alert_game_unlocked>());
    g->run_seconds(1);
    ASSERT_TRUE(g->press(*panel<alert_game_unlocked>()->bot_time->Imagen));
    EXPECT_EQ(d().get_int(manager_coins_keys::coins), 100);
    EXPECT_FALSE(d().get_bool(manager_coins_keys::timemode_locked, true));
    // The chooser pops in again, its timed button open.
    g->run_seconds(1.1);
    ASSERT_TRUE(g->press(*home().select_mode->bot_timed));
    EXPECT_EQ(g->app->visible_modules(), strings{"zamp_levels"});
    EXPECT_EQ(d().get_text(zamp_home_keys::single_game_mode), "TIMED");
    g->run_seconds(1);
    play_from_map(1);
    ASSERT_TRUE(g->run_until([this] { return d().get_bool(manager_levels_keys::jugando); }, 300));
    auto& band = *g->game->HUD->franja_timer;
    const float at_start = band.x();
    g->run_seconds(1);
    EXPECT_GT(band.x(), at_start) << "the clock's band moves on";
}

// --- the result panel's buttons

TEST_F(road, TheResultPanelsButtonsLeadOnAndAReplayPaysNoCoins) {
    win(1, 1);
    const auto paid = d().get_int(manager_coins_keys::coins);
    ASSERT_GT(paid, 0);
    // Replay: the level opens again; its win pays nothing and the panel counts no coins.
    ASSERT_TRUE(g->press(*panel<alert_game_status>()->bot_reset->Imagen));
    EXPECT_EQ(g->app->visible_modules(), strings{"zamp_game_single"});
    g->start_robot();
    ASSERT_TRUE(g->play_to_end());
    ASSERT_TRUE(showing<alert_game_status>());
    EXPECT_EQ(d().get_int(manager_coins_keys::coins), paid);
    EXPECT_EQ(panel<alert_game_status>()->coins_win, 0);
    // Next, before the end of the path: the map.
    ASSERT_TRUE(g->press(*panel<alert_game_status>()->bot_next->Imagen));
    EXPECT_EQ(g->app->visible_modules(), strings{"zamp_levels"});
    // Next after level 50: the map with the end-of-path panel over it.
    win(1, 50);
    ASSERT_TRUE(g->press(*panel<alert_game_status>()->bot_next->Imagen));
    EXPECT_EQ(g->app->visible_modules(), (strings{"zamp_levels", "alert_game"}));
    EXPECT_TRUE(showing<alert_game_end_path>());
}

// --- the rating prompt

TEST_F(road, TheFifthLevelEndOfARunAsksForARatingFirstAndItsCloseLeadsOnToTheResult) {
    for (int end = 1; end <= 4; ++end) {
        win(1, 1);
        EXPECT_EQ(index_of(g->robot->events(), "CHANGE_SCREEN:init_game_rate"), -1) << end;
    }
    test_support::recorder rec({ProjectEvent::CHANGE_SCREEN});
    g->open(1, 1);
    g->start_robot();
    ASSERT_TRUE(g->run_until([this] { return showing<alert_game_rate>(); }, 60 * 60 * 5));
    EXPECT_EQ(index_of(rec.log, "CHANGE_SCREEN:set_achieves"), -1) << "no check before the prompt is answered";
    g->run_seconds(1.5);
    ASSERT_TRUE(g->press(*panel<alert_game_rate>()->bot_close->Imagen));
    ASSERT_TRUE(g->run_until([this] { return showing<alert_game_status>(); }, 60 * 5));
    EXPECT_EQ(std::count(rec.log.begin(), rec.log.end(), "CHANGE_SCREEN:set_achieves"), 1);
    EXPECT_LT(index_of(rec.log, "CHANGE_SCREEN:init_game_rate"), index_of(rec.log, "CHANGE_SCREEN:set_achieves"));
    EXPECT_LT(index_of(rec.log, "CHANGE_SCREEN:set_achieves"), index_of(rec.log, "CHANGE_SCREEN:init_fin_level"));
    EXPECT_FALSE(test_support::written(d(), mc_ratebox_keys::player_rate_game).as_bool());
}

// --- the outside services on this machine

struct services_road : road {
    test_support::scratch_folder folder;

    void SetUp() override {
        setup.services_dir = folder.dir();
        setup.store_file = folder.file("wendrake_game");
    }
    engine::service_overlay& overlay() { return *g->rt.services().overlay; }
    strings analytics() {
        strings out;
        std::istringstream in(folder.read(engine::analytics_file_name));
        for (std::string line; std::getline(in, line);) {
            const auto from = line.find("\"event\":\"") + 9;
            out.push_back(line.substr(from, line.find('"', from) - from));
        }
        return out;
    }
};

TEST_F(services_road, OfflineWithAUserNameTheChallengeButtonShowsTheNetworkBoxAndLeavesHomeAsItWas) {
    folder.write("settings.json", R"({"network": {"force_offline": true}})");
    // A store of a player who has played before and has a user name.
    start();
    g.reset();
    engine::kv_store::open(setup.store_file, 0)->write({{mc_facebook_keys::username, engine::value("ada")}});
    folder.write(engine::analytics_file_name, "");
    start();
    ASSERT_EQ(d().get_text(mc_facebook_keys::username), "ada");
    g->run_seconds(1.3);
    ASSERT_TRUE(g->press(*home().bot_challenge));
    ASSERT_NE(overlay().current(), nullptr);
    EXPECT_EQ(overlay().current()->title, "Network");
    EXPECT_EQ(overlay().current()->lines, strings{"No network connection"});
    EXPECT_EQ(g->app->visible_modules(), strings{"zamp_home"});
    EXPECT_FALSE(home().select_mode->visible());
    EXPECT_FALSE(g->alerts->visible());
    EXPECT_EQ(d().get_text(app_stage_wendrake_keys::activo_back_boton), "BACK_");
    const auto b = overlay().button_bounds();
    g->tap(b.x + b.width / 2, b.y + b.height / 2);
    EXPECT_FALSE(overlay().showing());
    // Then on into a level and out of it by the pause panel: the file holds each step in order.
    choose_mode();
    play_from_map(1);
    ASSERT_TRUE(g->run_until([this] { return d().get_bool(manager_levels_keys::jugando); }, 300));
    g->robot->set_paused(true);
    ASSERT_TRUE(g->press(*g->game->HUD->bot_pausa->Imagen));
    EXPECT_EQ(analytics(),
              (strings{"OPEN_HOME", "OPEN_CHALLENGES", "OPEN_LEVELS", "PLAY_LEVEL_1", "PAUSE_GAME_LEVEL"}));
    EXPECT_EQ(folder.read(engine::analytics_file_name).find("ada"), std::string::npos);
}

TEST_F(services_road, TheLeaderboardShowsTheBestTotalAfterAWonLevel) {
    folder.write("settings.json", "{}");
    start();
    win(1, 1);
    const auto score = d().get_int(manager_levels_keys::level_score);
    ASSERT_GT(score, 0);
    ASSERT_TRUE(g->press(*panel<alert_game_status>()->bot_menu->Imagen));
    g->run_seconds(1);
    ASSERT_TRUE(g->press(*map().bot_menu));
    EXPECT_EQ(g->app->visible_modules(), strings{"zamp_home"});
    g->run_seconds(1.3);
    ASSERT_TRUE(g->press(*home().bot_ranking));
    ASSERT_NE(overlay().current(), nullptr);
    EXPECT_EQ(overlay().current()->lines, (strings{"Your best total", std::to_string(score)}));
}

}  // namespace
