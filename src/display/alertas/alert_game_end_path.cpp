/*
 * Builds the banner, box and button once, and at each opening starts the box with a message on the
 * bus rather than a call on `endbox`.
 */
#include "display/alertas/alert_game_end_path.hpp"

#include "app_stage_wendrake_ids.hpp"
#include "display/alertas/alert_panel_texts.hpp"
#include "display/alertas/mc_endbox_ids.hpp"
#include "events/EventCentral.hpp"

void alert_game_end_path::on_added_to_stage() {
    centre_alert_panel(*this);
    add_child(engine::make<mc_image>(0.0f, -96.0f, "game_end_1", true));
    endbox = engine::make<mc_endbox>(0.0f, 110.0f);
    add_child(endbox);
    bot_close = engine::make<mc_boton>(274.0f, -296.0f, "bot_close", app_stage_wendrake_ids::open_levels);
    add_child(bot_close);
}

void alert_game_end_path::init() {
    // Sent while this panel is still hidden: the layer makes it visible only after init returns.
    EventCentral::getInstance().send(ProjectEvent::CHANGE_SCREEN, mc_endbox_ids::show_endpath_box,
                                     {{mc_endbox_fields::value, 0}});
}
