/*
 * Puts three working buttons on the shared level card; a game is under way here, so leaving goes
 * through end_game, not straight to the map as on the level intro.
 */
#include "display/alertas/alert_game_pause.hpp"

#include "screens/zamp_game_single_ids.hpp"

void alert_game_pause::on_added_to_stage() {
    build_card();
    bot_menu = engine::make<mc_boton>(-180.0f, 195.0f, "bot_menu_2", zamp_game_single_ids::end_game);
    bot_play = engine::make<mc_boton>(0.0f, 195.0f, "bot_play", zamp_game_single_ids::resume_game);
    bot_reset = engine::make<mc_boton>(180.0f, 195.0f, "bot_reset", zamp_game_single_ids::reset_game);
    add_child(bot_menu);
    add_child(bot_play);
    add_child(bot_reset);
}

void alert_game_pause::init() {
    fill("Paused");
}
