/*
 * Puts a row of three buttons on the shared level card and, at each opening, has the card refilled
 * with the current level's number as its title.
 */
#include "display/alertas/alert_game_init.hpp"

#include "app_stage_wendrake_ids.hpp"
#include "events/GlobalObjects.hpp"
#include "managers/manager_levels_ids.hpp"
#include "screens/zamp_game_single_ids.hpp"

void alert_game_init::on_added_to_stage() {
    build_card();
    bot_menu = engine::make<mc_boton>(-180.0f, 200.0f, "bot_menu_2", app_stage_wendrake_ids::open_levels);
    bot_play = engine::make<mc_boton>(0.0f, 200.0f, "bot_play", zamp_game_single_ids::init_game);
    bot_reset = engine::make<mc_boton>(180.0f, 200.0f, "bot_reset", "");
    bot_reset->set_alpha(0.4f);
    // Nothing has been played yet, so there is nothing to start over; the button only fills the
    // third place, 180 from the middle.
    bot_reset->set_touchable(false);
    add_child(bot_menu);
    add_child(bot_play);
    add_child(bot_reset);
}

void alert_game_init::init() {
    // The level number alone: every path's level 7 is "Level 7".
    fill("Level " + GlobalObjects::datos.get(manager_levels_keys::current_level).as_text());
}
