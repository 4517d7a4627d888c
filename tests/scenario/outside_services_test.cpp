// The outside services as the game meets them on this machine: the desktop services in a data
// folder of their own, driven through the application object and the stage object.
#include <gtest/gtest.h>

#include <sstream>

#include "Main.hpp"
#include "app_stage_wendrake.hpp"
#include "app_stage_wendrake_ids.hpp"
#include "conect/mc_facebook_ids.hpp"
#include "conect/mc_flurry_ids.hpp"
#include "conect/mc_gamecenter_ids.hpp"
#include "engine/audio/recording_audio.hpp"
#include "engine/services/desktop_services.hpp"
#include "managers/manager_shared_keys.hpp"
#include "support/harness.hpp"
#include "support/scratch_folder.hpp"

namespace {

using strings = std::vector<std::string>;

struct outside_services : ::testing::Test {
    test_support::harness h;
    test_support::scratch_folder data;
    std::shared_ptr<app_stage_wendrake> app;
    std::unique_ptr<Main> main_object;

    void launch(const std::string& settings) {
        data.write("settings.json", settings);
        engine::install_desktop_services(h.rt, {.data_dir = data.dir()});
        main_object = std::make_unique<Main>(h.rt, 720, 1280);
        app = std::make_shared<app_stage_wendrake>(engine::kv_store::open_in_memory(),
                                                   std::make_shared<engine::recording_audio>());
        h.stage().add_child(app);
    }
    engine::service_overlay& overlay() { return *h.rt.services().overlay; }
    strings analytics_lines() {
        strings out;
        std::istringstream in(data.read(engine::analytics_file_name));
        for (std::string line; std::getline(in, line);) out.push_back(line);
        return out;
    }
    void tap_overlay_button() {
        auto b = overlay().button_bounds();
        h.tap(b.x + b.width / 2, b.y + b.height / 2);
    }
};

TEST_F(outside_services, OfflineTheChallengeButtonShowsTheNetworkBoxAndTheHomeScreenStays) {
    launch(R"({"network": {"force_offline": true}})");
    h.datos().set(mc_facebook_keys::username, "ada");
    h.frames(5);
    // What the home screen's challenge button sends when the player has a user name.
    auto& bus = EventCentral::getInstance();
    bus.send(ProjectEvent::CHANGE_SCREEN, app_stage_wendrake_ids::open_challenges);
    bus.send(ProjectEvent::FLURRY, mc_flurry_ids::set_flurry, {{mc_flurry_fields::user_info, "OPEN_CHALLENGES"}});
    EXPECT_EQ(app->visible_modules(), strings{"zamp_home"});
    ASSERT_NE(overlay().current(), nullptr);
    EXPECT_EQ(overlay().current()->title, "Network");
    EXPECT_EQ(overlay().current()->lines, strings{"No network connection"});
    EXPECT_EQ(overlay().current()->button, "OK");
    EXPECT_EQ(h.stage().children().back().get(), &overlay());
    h.frames(30);  // the game runs on under the box
    tap_overlay_button();
    EXPECT_FALSE(overlay().showing());
    EXPECT_EQ(app->visible_modules(), strings{"zamp_home"});

    // The run's analytics: the home screen at launch, then the button, in order, one line each.
    const strings lines = analytics_lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].rfind("{\"event\":\"OPEN_HOME\",\"time_ms\":", 0), 0u) << lines[0];
    EXPECT_EQ(lines[1].rfind("{\"event\":\"OPEN_CHALLENGES\",\"time_ms\":", 0), 0u) << lines[1];
    EXPECT_EQ(lines[0].find("ada"), std::string::npos);
}

TEST_F(outside_services, TheLeaderboardShowsTheBestTotalAfterAWonLevelAndKeepsIt) {
    launch("{}");
    EXPECT_TRUE(h.datos().get_bool(mc_gamecenter_keys::log_gamecenter));  // the first home screen asked for the sign-in
    h.frames(1);                                                          // which answers on the next frame
    // What the local store does after "save_won": the totals, then "set_score".
    for (int p = 1; p <= 5; ++p)
        h.datos().set(engine::key(manager_shared_keys::total_score_level_, p), p == 5 ? 999 : 100 * p);
    auto& bus = EventCentral::getInstance();
    bus.send(ProjectEvent::GAME_CENTER, mc_gamecenter_ids::set_score);
    bus.send(ProjectEvent::GAME_CENTER, mc_gamecenter_ids::abrir_leaderboard);
    ASSERT_NE(overlay().current(), nullptr);
    EXPECT_EQ(overlay().current()->lines, (strings{"Your best total", "1000"}));
    EXPECT_TRUE(h.rt.back_key());  // the back key closes the box, not the game
    EXPECT_FALSE(overlay().showing());
    EXPECT_EQ(app->visible_modules(), strings{"zamp_home"});
    EXPECT_NE(data.read(engine::leaderboard_file_name).find("1000"), std::string::npos);
}

}  // namespace
