// A daily prize as the player meets it: the BONUS button on the map, the intro, strokes of the
// finger over the card, the result and the way back; and the map after the game.
#include "app_stage_wendrake_ids.hpp"
#include "display/huds/hud_prize_ids.hpp"
#include "managers/manager_coins_ids.hpp"
#include "managers/manager_levels_ids.hpp"
#include "managers/manager_lives_ids.hpp"
#include "screens/zamp_game_single_ids.hpp"
#include "screens/zamp_home.hpp"
#include "screens/zamp_levels.hpp"
#include "support/prize_fixture.hpp"

namespace {

using strings = std::vector<std::string>;

struct daily_prize : test_support::prize_game {
    zamp_levels& map() { return module<zamp_levels>(); }
    // A zigzag stroke over a cell, one move a frame, as a finger scratches.
    void scratch(std::size_t i) {
        const auto c = centre(i);
        touch(engine::touch_phase::began, {c.x - 60, c.y - 60});
        for (int row = 0; row < 6; ++row)
            for (int k = 0; k <= 8; ++k) {
                const float x =
                    row % 2 == 0 ? -60.0f + 15.0f * static_cast<float>(k) : 60.0f - 15.0f * static_cast<float>(k);
                touch(engine::touch_phase::moved, {c.x + x, c.y - 60 + 24.0f * static_cast<float>(row)});
            }
        touch(engine::touch_phase::ended, {c.x, c.y + 60});
    }
    int whole_cover_pixels(std::size_t i) {
        int n = 0;
        for (auto p : cell(i).cover_pixels().pixels().pixels) n += (p >> 24) == 255;
        return n;
    }
};

TEST_F(daily_prize, FromTheMapsButtonThroughEightScratchesBackToTheMap) {
    send(app_stage_wendrake_ids::open_levels);
    h.seconds(5);  // the BONUS button's first pop-up has flown to its corner
    auto& button = *map().prizes;
    ASSERT_TRUE(button.bot_bonus_2->visible());
    h.tap(*button.bot_bonus_2);
    h.seconds(1.2);
    EXPECT_EQ(app->visible_modules(), (strings{"zamp_game_prizes", "alert_game"}));
    EXPECT_EQ(shown_panel(), layer().panel<alert_game_prize_init>());
    h.tap(*layer().panel<alert_game_prize_init>()->bot_play);
    EXPECT_FALSE(layer().visible());

    const int coins_before = static_cast<int>(datos().get_int(manager_coins_keys::coins));
    rec->clear();
    // The fifth letter or the eighth cell ends it, whichever comes first.
    std::size_t played = 0;
    while (board().running() && played < 16) scratch(played++);
    EXPECT_LE(played, 8u);
    EXPECT_TRUE(played == 8 || datos().get_bool(hud_prize_keys::winner_of_bonus));
    for (std::size_t i = 0; i < played; ++i) {
        EXPECT_TRUE(cell(i).credited());
        EXPECT_LT(whole_cover_pixels(i), 140 * 140 / 4) << "most of cell " << i << " is scratched away";
    }
    EXPECT_EQ(count("SHARED_EVENT:save_time_daily"), 1);
    EXPECT_EQ(count("CHANGE_SCREEN:open_alert_fin_prize"), 1);
    EXPECT_EQ(datos().get_int(hud_prize_keys::bonus_day), 2);
    EXPECT_EQ(datos().get_int(manager_coins_keys::coins),
              coins_before + datos().get_int(hud_prize_keys::prize_coins_get));
    h.seconds(0.6);
    EXPECT_EQ(shown_panel(), layer().panel<alert_game_prize_fin>());
    h.seconds(5);
    EXPECT_EQ(app->visible_modules(), strings{"zamp_levels"});
    // The next visit is inside the 12 hours.
    send(app_stage_wendrake_ids::open_prizes);
    h.seconds(1.2);
    EXPECT_TRUE(layer().panel<alert_game_prize_fin>()->txt_tomorrow->visible());
}

TEST_F(daily_prize, AnActivationAfterAPrizeGameResumesTheMap) {
    play();
    for (std::size_t i = 0; i < 8 && board().running(); ++i) tap_cell(i);
    ASSERT_FALSE(board().running());
    EXPECT_TRUE(datos().get_bool(manager_levels_keys::jugando));  // left set after the game
    send(app_stage_wendrake_ids::open_levels);
    h.frames(2);
    rec->clear();
    h.rt.lifecycle(engine::lifecycle_event::deactivate);
    EXPECT_EQ(count("CHANGE_SCREEN:pause_game"), 1);
    h.rt.lifecycle(engine::lifecycle_event::activate);
    h.seconds(2);
    auto& button = *map().prizes;
    EXPECT_NEAR(button.scale_x(), 1, 0.02);
    EXPECT_FLOAT_EQ(map().alpha(), 1);
}

TEST_F(daily_prize, AfterAPrizeGameTheRelaxedMapSentAwayOpensNoPausePanelAndStartsNoLevel) {
    play();
    for (std::size_t i = 0; i < 8 && board().running(); ++i) tap_cell(i);
    ASSERT_FALSE(board().running());
    // Home, play and relaxed, as the player goes on: the map of single levels.
    send(app_stage_wendrake_ids::open_home);
    h.seconds(1.3);
    auto& home = module<zamp_home>();
    h.tap(*home.bot_single);
    h.seconds(1.1);
    h.tap(*home.select_mode->bot_relaxed);
    h.seconds(1);
    ASSERT_EQ(app->visible_modules(), strings{"zamp_levels"});
    ASSERT_EQ(datos().get_text(manager_levels_keys::board_type_game), "SINGLE");
    ASSERT_TRUE(datos().get_bool(manager_levels_keys::jugando)) << "left set after the prize game";
    const auto lives = datos().get_int(manager_lives_keys::lives);
    rec->clear();
    h.rt.lifecycle(engine::lifecycle_event::deactivate);
    h.rt.lifecycle(engine::lifecycle_event::activate);
    h.seconds(1);
    EXPECT_EQ(count("CHANGE_SCREEN:open_alert_pause"), 0);
    EXPECT_FALSE(layer().visible());
    EXPECT_FALSE(datos().has(manager_levels_keys::pause));  // no level was paused
    EXPECT_EQ(app->visible_modules(), strings{"zamp_levels"});
    EXPECT_EQ(datos().get_int(manager_lives_keys::lives), lives);
    EXPECT_TRUE(datos().get_bool(manager_levels_keys::jugando)) << "kept as the prize game left it";
}

TEST_F(daily_prize, APauseThatIsNotADeactivationResumesNothing) {
    play();
    auto n = engine::make<engine::node>();
    h.stage().add_child(n);
    h.rt.tweens().to(n, 1.0f, {{"x", 100.0f}});
    send(zamp_game_single_ids::pause_game);
    h.seconds(2);
    EXPECT_FLOAT_EQ(n->x(), 0);
}

}  // namespace
