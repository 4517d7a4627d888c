/*
 * Builds a fixed notice once, on joining the stage; no text depends on the level, so there is
 * nothing to refill at an opening, and the button carries the layer's own close id.
 */
#include "display/alertas/alert_game_blocked.hpp"

#include "display/alertas/alert_game_ids.hpp"
#include "display/alertas/alert_panel_texts.hpp"

void alert_game_blocked::on_added_to_stage() {
    centre_alert_panel(*this);
    add_child(engine::make<mc_image>(0.0f, 0.0f, "locked_alert_bg", true));
    add_child(engine::make<mc_image>(0.0f, -70.0f, "prompt_underline", true));
    bot_close = engine::make<mc_boton>(240.0f, -200.0f, "bot_close", alert_game_ids::close_alerts);
    add_child(bot_close);
    add_alert_title(*this, 0.0f, -130.0f, "Locked!");
    body = add_alert_body(*this, 0.0f, 50.0f, "Complete the\nprevious level.");
}
