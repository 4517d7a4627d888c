/*
 * Lays out a fixed offer whose buttons carry ids for the coin manager and the alert layer; nothing
 * is bought or checked here.
 */
#include "display/alertas/alert_game_shop_paths.hpp"

#include "display/alertas/alert_game_ids.hpp"
#include "display/alertas/alert_panel_texts.hpp"
#include "managers/manager_coins_ids.hpp"

void alert_game_shop_paths::on_added_to_stage() {
    centre_alert_panel(*this);
    add_child(engine::make<mc_image>(0.0f, 0.0f, "prompts_bg", true));
    add_child(engine::make<mc_image>(0.0f, -186.0f, "prompt_underline", true));
    add_child(engine::make<mc_image>(0.0f, -160.0f, "prompt_line", true));
    add_alert_title(*this, 0.0f, -245.0f, "Paths");
    // The rows stand 150 px apart (-70, 80, 230). Each picks its price picture and its path id
    // separately, so the two arguments must change together.
    bot_path_2 = engine::make<mc_boton>(0.0f, -70.0f, "bot_1000", manager_coins_ids::check_coins_unlock_path_2);
    bot_path_3 = engine::make<mc_boton>(0.0f, 80.0f, "bot_1500", manager_coins_ids::check_coins_unlock_path_3);
    bot_path_4 = engine::make<mc_boton>(0.0f, 230.0f, "bot_2000", manager_coins_ids::check_coins_unlock_path_4);
    bot_close = engine::make<mc_boton>(270.0f, -325.0f, "bot_close", alert_game_ids::close_alerts);
    for (auto& b : {bot_path_2, bot_path_3, bot_path_4, bot_close}) add_child(b);
}
