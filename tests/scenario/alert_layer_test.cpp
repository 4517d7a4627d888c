// The alert layer inside the whole game: hidden by every screen switch, opened above the screen
// that is showing, and carrying the coin manager's balance on its coin bar.
#include <gtest/gtest.h>

#include "Main.hpp"
#include "app_stage_wendrake.hpp"
#include "app_stage_wendrake_ids.hpp"
#include "display/alertas/alert_game.hpp"
#include "display/alertas/alert_game_ids.hpp"
#include "display/alertas/alert_game_init.hpp"
#include "display/alertas/alert_game_powerups.hpp"
#include "engine/audio/recording_audio.hpp"
#include "managers/manager_coins_ids.hpp"
#include "managers/manager_levels_ids.hpp"
#include "screens/zamp_game_single_ids.hpp"
#include "support/alert_textures.hpp"
#include "support/fake_assets.hpp"
#include "support/harness.hpp"

namespace {

using strings = std::vector<std::string>;

// Each test gets a new fixture, so no balance or open alert held in it carries over. The harness
// is declared first and so destroyed last, after the Main object that was built on its runtime.
struct alert_in_game : ::testing::Test {
    test_support::harness h;
    std::shared_ptr<app_stage_wendrake> app;
    std::unique_ptr<Main> main_object;
    std::shared_ptr<alert_game> layer;

    void SetUp() override {
        main_object = std::make_unique<Main>(h.rt, 720, 1280);
        test_support::add_alert_textures(*test_support::install_fake_assets());
        // The store lives in memory, so every test begins with a new one; the coin test relies on
        // this for its opening balance of 0.
        app = std::make_shared<app_stage_wendrake>(engine::kv_store::open_in_memory(),
                                                   std::make_shared<engine::recording_audio>());
        h.stage().add_child(app);
        // The layer is found by its type among the stage object's modules. If none matches, the
        // fatal assertion below ends the set-up and the test body does not run.
        for (auto& m : app->modules())
            if (auto a = std::dynamic_pointer_cast<alert_game>(m)) layer = a;
        ASSERT_TRUE(layer);
    }
    void send(const char* id) { EventCentral::getInstance().send(ProjectEvent::CHANGE_SCREEN, id); }
};

TEST_F(alert_in_game, TheLayerStartsHiddenAndOpensAboveTheScreenThatShows) {
    EXPECT_FALSE(layer->visible());
    // Each fallback is the opposite of the expected value, so a key that was never set fails the
    // check instead of passing by default.
    EXPECT_EQ(h.datos().get_bool(zamp_game_single_keys::set_pause_alert, true), false);
    EXPECT_EQ(h.datos().get_bool(zamp_game_single_keys::open_alert_pauused, false), true);
    send(app_stage_wendrake_ids::open_levels);
    send(alert_game_ids::open_alert_pause);
    // The whole list is compared, order included, so a further visible module would fail this too.
    EXPECT_EQ(app->visible_modules(), (strings{"zamp_levels", "alert_game"}));
    // A screen switch hides it with everything else; an opening after it shows it again.
    send(app_stage_wendrake_ids::open_home);
    EXPECT_EQ(app->visible_modules(), strings{"zamp_home"});
    send(app_stage_wendrake_ids::open_levels);
    send(alert_game_ids::open_alert_init_gme);
    EXPECT_EQ(app->visible_modules(), (strings{"zamp_levels", "alert_game"}));
    send(alert_game_ids::close_alerts);
    EXPECT_EQ(app->visible_modules(), strings{"zamp_levels"});
}

TEST_F(alert_in_game, TheCoinBarShowsTheStoredBalanceAndEveryChange) {
    // The stage object's "init_coins" has already drawn the stored balance of a new store.
    EXPECT_EQ(layer->coin_bar()->txt_coins->txt_campo->text(), "0");
    // Sent directly because this event carries a payload, which send() has no parameter for.
    EventCentral::getInstance().send(ProjectEvent::CHANGE_SCREEN, manager_coins_ids::gana_coins,
                                     {{manager_coins_fields::gana, 640}});
    EXPECT_EQ(layer->coin_bar()->txt_coins->txt_campo->text(), "640");
    h.datos().set(manager_levels_keys::board_type_game, "SINGLE");
    send(alert_game_ids::open_alert_powerups);
    h.seconds(1);
    h.tap(*layer->panel<alert_game_powerups>()->bots_get[2]);
    // The pack at index 2 costs 300: 640 - 300 = 340. The bar and the data bag are checked
    // separately, since either could change without the other.
    EXPECT_EQ(layer->coin_bar()->txt_coins->txt_campo->text(), "340");
    EXPECT_EQ(h.datos().get_int(manager_coins_keys::coins), 340);
}

TEST_F(alert_in_game, TheIntrosMenuButtonLeadsToTheMapAndTheLayerGoesWithTheSwitch) {
    send(app_stage_wendrake_ids::open_levels);
    send(alert_game_ids::open_alert_init_gme);
    h.seconds(1);
    // Created after the two opening events, so the log holds only what the tap causes.
    test_support::recorder rec({ProjectEvent::CHANGE_SCREEN});
    h.tap(*layer->panel<alert_game_init>()->bot_menu);
    EXPECT_EQ(rec.log, strings{"CHANGE_SCREEN:open_levels"});
    // The log above shows no close_alerts event, so the layer was hidden by the screen switch
    // alone.
    EXPECT_EQ(app->visible_modules(), strings{"zamp_levels"});
    EXPECT_EQ(test_support::written(h.datos(), manager_coins_keys::coins).as_int(), 0);  // nothing was spent
}

}  // namespace
