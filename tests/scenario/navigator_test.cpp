// The stage object's set-up, navigation table and back-key table, through the real modules.
#include <gtest/gtest.h>

#include "Main.hpp"
#include "Main_ids.hpp"
#include "app_stage_wendrake.hpp"
#include "app_stage_wendrake_ids.hpp"
#include "conect/mc_app42.hpp"
#include "conect/mc_apprate.hpp"
#include "conect/mc_chartboost.hpp"
#include "conect/mc_facebook.hpp"
#include "conect/mc_flurry.hpp"
#include "conect/mc_gamecenter.hpp"
#include "conect/mc_nativealert.hpp"
#include "conect/mc_networkinfo.hpp"
#include "conect/mc_networkinfo_ids.hpp"
#include "engine/audio/recording_audio.hpp"
#include "managers/manager_levels_ids.hpp"
#include "screens/zamp_game_single_ids.hpp"
#include "support/fake_assets.hpp"
#include "support/harness.hpp"

namespace {

using strings = std::vector<std::string>;

struct navigator : ::testing::Test {
    test_support::harness h;
    std::shared_ptr<engine::fixed_network_status> net = std::make_shared<engine::fixed_network_status>(true);
    std::shared_ptr<engine::recording_alerts> alerts = std::make_shared<engine::recording_alerts>();
    std::shared_ptr<app_stage_wendrake> app;
    std::unique_ptr<Main> main_object;

    void SetUp() override {
        h.rt.services().network = net;
        h.rt.services().alerts = alerts;
        main_object = std::make_unique<Main>(h.rt, 720, 1280);
        test_support::install_fake_assets();
    }
    void start() {
        app = std::make_shared<app_stage_wendrake>(engine::kv_store::open_in_memory(),
                                                   std::make_shared<engine::recording_audio>());
        h.stage().add_child(app);
    }
    void send(const char* id) { EventCentral::getInstance().send(ProjectEvent::CHANGE_SCREEN, id); }
    std::string back() { return h.datos().get_text(app_stage_wendrake_keys::activo_back_boton); }
};

TEST_F(navigator, StartEndsOnTheHomeScreenAloneWithItsColourAndBackState) {
    test_support::recorder rec({ProjectEvent::SHARED_EVENT, ProjectEvent::LIVES_EVENT, ProjectEvent::SOUNDS_ACTIONS});
    start();
    EXPECT_EQ(app->visible_modules(), strings{"zamp_home"});
    EXPECT_EQ(app->modules().size(), 12u);
    EXPECT_EQ(h.stage().color(), 0x4ED1E7u);
    EXPECT_EQ(back(), "BACK_");
    // The store loads before anything else is made; lives and coins are announced once all exists.
    EXPECT_EQ(rec.log, (strings{"SHARED_EVENT:init_app", "LIVES_EVENT:init_lives", "LIVES_EVENT:update_lives",
                                "LIVES_EVENT:init_coins", "LIVES_EVENT:update_coins", "SOUNDS_ACTIONS:intro"}));
}

TEST_F(navigator, NavigationIdsSwitchScreensColoursAndBackStates) {
    struct row {
        std::string board;
        std::vector<const char*> ids;
        strings visible;
        std::uint32_t colour;
        std::string back;
    };
    const row rows[] = {
        {"", {"open_levels"}, {"zamp_levels"}, 0x25D8F5, "BACK_HOME"},
        // The prize screen's gate opens its intro panel once it has faded in.
        {"", {"open_prizes"}, {"zamp_game_prizes", "alert_game"}, 0xF5F9FF, "BACK_EXIT"},
        {"", {"open_tutorial"}, {"zamp_tutorial"}, 0x4ED1E7, "BACK_TUTORIAL"},
        // The level screen fades in for 0.5 s, then asks for its intro panel.
        {"SINGLE", {"open_game"}, {"zamp_game_single", "alert_game"}, 0xF5F9FF, "BACK_HOME"},
        // The challenge board asks for its start panel only for a challenge.
        {"PRIZE", {"open_game"}, {"zamp_game_multiplayer"}, 0xF5F9FF, "BACK_HOME"},
        {"MULTIPLAYER", {"open_game"}, {"zamp_game_multiplayer", "alert_game"}, 0xF5F9FF, "BACK_HOME"},
        {"", {"open_challenges"}, {"zamp_challenges"}, 0x20B6CF, "BACK_HOME"},
        {"", {"open_levels", "open_achieve"}, {"zamp_levels", "zamp_achieve"}, 0x25D8F5, "BACK_ACHIEVE"},
        {"", {"open_settings"}, {"zamp_home", "zamp_settings"}, 0x4ED1E7, "BACK_"},
        // The panel slides down for 0.6 s before it hides.
        {"", {"open_settings", "close_settings"}, {"zamp_home"}, 0x4ED1E7, "BACK_"},
        {"", {"go_open_challenges", "open_options"}, {"zamp_challenges", "zamp_options"}, 0x20B6CF, "BACK_OPTIONS"},
        {"", {"go_open_challenges", "open_friends", "close_friends"}, {"zamp_challenges"}, 0x20B6CF, "BACK_HOME"},
        {"", {"open_levels", "open_achieve", "close_achieve"}, {"zamp_levels"}, 0x25D8F5, "BACK_ACHIEVE"},
        {"", {"open_levels", "open_home"}, {"zamp_home"}, 0x4ED1E7, "BACK_"},
        {"", {"no_such_id"}, {"zamp_home"}, 0x4ED1E7, "BACK_"},
    };
    start();
    // The level a level button leaves in the bag: the single-player board opens only on one.
    h.datos().set(manager_levels_keys::current_path, 1);
    h.datos().set(manager_levels_keys::current_level, 1);
    for (const auto& r : rows) {
        send(app_stage_wendrake_ids::open_home);
        h.datos().set(manager_levels_keys::board_type_game, r.board);
        std::string path;
        for (auto id : r.ids) {
            send(id);
            path += std::string(id) + " ";
        }
        h.seconds(0.7);  // overlays slide away before they hide
        EXPECT_EQ(app->visible_modules(), r.visible) << path;
        EXPECT_EQ(h.stage().color(), r.colour) << path;
        EXPECT_EQ(back(), r.back) << path;
    }
}

TEST_F(navigator, ChallengesWithoutANetworkShowTheAlertAndKeepTheScreen) {
    start();
    test_support::recorder rec({ProjectEvent::CHANGE_SCREEN});
    net->set(false);
    send(app_stage_wendrake_ids::open_challenges);
    EXPECT_EQ(app->visible_modules(), strings{"zamp_home"});
    ASSERT_EQ(alerts->shown.size(), 1u);
    EXPECT_EQ(alerts->shown[0].title, "Network");
    EXPECT_EQ(alerts->shown[0].message, "No network connection");
    EXPECT_EQ(alerts->shown[0].button, "OK");
    EXPECT_FALSE(h.datos().get_bool(mc_networkinfo_keys::network, true));
    EXPECT_EQ(rec.log, (strings{"CHANGE_SCREEN:close_alerts", "CHANGE_SCREEN:open_challenges"}));
    net->set(true);
    rec.clear();
    send(app_stage_wendrake_ids::open_challenges);
    // The switch happens inside the same dispatch; the screen's showing asks for the matches,
    // whose request closes the alert layer as soon as it is out (no player yet: no sign-in).
    EXPECT_EQ(rec.log, (strings{"CHANGE_SCREEN:close_alerts", "CHANGE_SCREEN:go_open_challenges",
                                "CHANGE_SCREEN:open_challenges"}));
    EXPECT_EQ(app->visible_modules(), strings{"zamp_challenges"});
}

TEST_F(navigator, BackKeyActsOnTheBackStateAndPassesTheRestToTheSystem) {
    struct row {
        std::vector<const char*> ids;
        std::string state;  // set by hand when not empty
        bool swallowed;
        strings visible_after;
    };
    const row rows[] = {
        {{}, "", true, {"zamp_home"}},                                           // BACK_ on home
        {{"open_settings"}, "", true, {"zamp_home", "zamp_settings"}},           // overlay stays
        {{"open_levels"}, "", true, {"zamp_home"}},                              // BACK_HOME
        {{"open_tutorial"}, "", true, {"zamp_home"}},                            // BACK_TUTORIAL
        {{"open_game"}, "BACK_GAME", true, {"zamp_game_single", "alert_game"}},  // play running
        {{"open_levels", "open_achieve"}, "", true, {"zamp_levels"}},            // close_achieve
        {{"open_levels", "open_achieve", "close_achieve"}, "", true, {"zamp_levels"}},
        {{"go_open_challenges", "open_options", "close_options"}, "", true, {"zamp_challenges"}},
        {{"open_prizes"}, "", false, {"zamp_game_prizes", "alert_game"}},  // BACK_EXIT
        {{}, "__empty", false, {"zamp_home"}},                             // "" before any screen
    };
    start();
    // The level a level button leaves in the bag: the single-player board opens only on one.
    h.datos().set(manager_levels_keys::current_path, 1);
    h.datos().set(manager_levels_keys::current_level, 1);
    for (const auto& r : rows) {
        send(app_stage_wendrake_ids::open_home);
        std::string path;
        for (auto id : r.ids) {
            send(id);
            path += std::string(id) + " ";
        }
        if (r.state == "__empty")
            h.datos().set(app_stage_wendrake_keys::activo_back_boton, "");
        else if (!r.state.empty())
            h.datos().set(app_stage_wendrake_keys::activo_back_boton, r.state);
        EXPECT_EQ(h.rt.back_key(), r.swallowed) << path;
        h.seconds(0.7);  // overlays slide away before they hide
        EXPECT_EQ(app->visible_modules(), r.visible_after) << path;
    }
}

}  // namespace

namespace {

struct lifecycle : navigator {};

TEST_F(lifecycle, DeactivationStopsTheLoopAndPausesOnlyARunningGame) {
    start();
    test_support::recorder rec({ProjectEvent::SOUNDS_ACTIONS, ProjectEvent::CHANGE_SCREEN});
    h.rt.lifecycle(engine::lifecycle_event::deactivate);
    EXPECT_FALSE(h.rt.running());
    EXPECT_EQ(rec.log, (strings{"SOUNDS_ACTIONS:music_off"}));
    rec.clear();
    h.rt.lifecycle(engine::lifecycle_event::activate);
    EXPECT_TRUE(h.rt.running());
    EXPECT_EQ(rec.log, (strings{"SOUNDS_ACTIONS:music_menu"}));  // and no resume
    // Level 1 set up and started, as its button and the intro's play button do.
    h.datos().set(manager_levels_keys::board_type_game, "SINGLE");
    h.datos().set(manager_levels_keys::current_path, 1);
    h.datos().set(manager_levels_keys::current_level, 1);
    send(app_stage_wendrake_ids::open_game);
    h.seconds(1);
    send(zamp_game_single_ids::init_game);
    ASSERT_TRUE(h.datos().get_bool(manager_levels_keys::jugando));
    rec.clear();
    h.rt.lifecycle(engine::lifecycle_event::suspend);
    // The level screen's own pause runs inside the dispatch (the recorder hears it last).
    ASSERT_FALSE(rec.log.empty());
    EXPECT_EQ(rec.log.front(), "SOUNDS_ACTIONS:music_off");
    EXPECT_EQ(rec.log.back(), "CHANGE_SCREEN:pause_game");
    EXPECT_TRUE(h.datos().get_bool(manager_levels_keys::pause));
}

TEST_F(lifecycle, MainSizesTheDesignStageFromTheScreen) {
    EXPECT_EQ(h.datos().get_int(Main_keys::screenWidth), 654);
    EXPECT_EQ(h.datos().get_int(Main_keys::screenHeight), 1163);
    EXPECT_EQ(h.stage().stage_width(), 654);
}

}  // namespace

namespace {

TEST_F(navigator, TheNavigatorRegistersLastSoEveryComponentBuiltInTheSetUpHearsAnIdBeforeIt) {
    auto& bus = EventCentral::getInstance();
    std::vector<strings> seen_first, seen_in_setup, seen_after;
    // Registered before the set-up, like the connectors.
    bus.addEventListener(ProjectEvent::CHANGE_SCREEN, [&](const ProjectEvent& e) {
        if (e.id_text() == "open_levels") seen_first.push_back(app->visible_modules());
    });
    // Registered during the set-up, once every manager and module is built ("init_coins" is the
    // set-up's last announcement): it must still hear a navigation id before the navigator.
    bus.addEventListener(ProjectEvent::LIVES_EVENT, [&](const ProjectEvent& e) {
        if (e.id_text() != "init_coins") return;
        bus.addEventListener(ProjectEvent::CHANGE_SCREEN, [&](const ProjectEvent& n) {
            if (n.id_text() == "open_levels") seen_in_setup.push_back(app->visible_modules());
        });
    });
    start();
    bus.addEventListener(ProjectEvent::CHANGE_SCREEN, [&](const ProjectEvent& e) {
        if (e.id_text() == "open_levels") seen_after.push_back(app->visible_modules());
    });
    send(app_stage_wendrake_ids::open_levels);
    EXPECT_EQ(seen_first, std::vector<strings>{{"zamp_home"}});
    EXPECT_EQ(seen_in_setup, std::vector<strings>{{"zamp_home"}}) << "the navigator ran before a module's listener";
    EXPECT_EQ(seen_after, std::vector<strings>{{"zamp_levels"}});
}

template <class T>
bool is_a(const engine::node& n) {
    return dynamic_cast<const T*>(&n) != nullptr;
}

TEST_F(navigator, TheConnectorsAreCreatedAtLaunchInTheirOrderBeforeTheRootObject) {
    // In the order they must listen in.
    const std::pair<const char*, bool (*)(const engine::node&)> connectors[] = {
        {"mc_app42", is_a<mc_app42>},
        {"mc_chartboost", is_a<mc_chartboost>},
        {"mc_gamecenter", is_a<mc_gamecenter>},
        {"mc_facebook", is_a<mc_facebook>},
        {"mc_networkinfo", is_a<mc_networkinfo>},
        {"mc_nativealert", is_a<mc_nativealert>},
        {"mc_apprate", is_a<mc_apprate>},
        {"mc_flurry", is_a<mc_flurry>}};
    strings expected, order;
    for (const auto& c : connectors) expected.push_back(c.first);
    // The application object alone has run: its connectors stand on the display list, in order.
    for (const auto& child : h.stage().children()) {
        std::string found = "other";
        for (const auto& [name, test] : connectors)
            if (test(*child)) found = name;
        order.push_back(found);
    }
    EXPECT_EQ(order, expected);
}

}  // namespace
