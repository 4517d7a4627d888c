/*
 * Builds the rating panel when it joins the stage and resets it on each opening. init()
 * dereferences children that on_added_to_stage() makes, so the panel must be on the stage before
 * init() is called.
 */
#include "display/alertas/alert_game_rate.hpp"

#include "display/alertas/panel_place.hpp"
#include "managers/manager_achieves_ids.hpp"

alert_game_rate::alert_game_rate() {
    place_at_screen_centre(*this);
}

void alert_game_rate::on_added_to_stage() {
    // The box hangs under the panel, so it is drawn first.
    ratebox = engine::make<mc_ratebox>(0.0f, 100.0f);
    add_child(ratebox);
    bg = engine::make<mc_image>(0.0f, -96.0f, "rate_1", true);
    add_child(bg);
    star_rate = engine::make<mc_star_rate>(0.0f, -80.0f);
    add_child(star_rate);
    bot_close = engine::make<mc_boton>(274.0f, -296.0f, "bot_close", manager_achieves_ids::set_achieves);
    add_child(bot_close);
    ratebox->set_visible(false);
}

void alert_game_rate::init() {
    star_rate->stars_off();
    ratebox->set_visible(false);
}
