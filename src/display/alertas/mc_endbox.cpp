/*
 * Builds the sign and its two buttons as children of one node whose origin is the hinge, so
 * turning that node swings them together. The listener added on reaching the stage starts the
 * swing.
 */
#include "display/alertas/mc_endbox.hpp"

#include "app_stage_wendrake_ids.hpp"
#include "display/alertas/alert_game_ids.hpp"
#include "display/alertas/mc_endbox_ids.hpp"
#include "engine/runtime.hpp"
#include "events/EventCentral.hpp"
#include "events/listen.hpp"

mc_endbox::mc_endbox(float x, float y) {
    set_position(x, y);
}

void mc_endbox::on_added_to_stage() {
    add_child(engine::make<mc_image>(0.0f, 136.0f, "game_end_2", true));
    bot_end_sure = engine::make<mc_boton>(0.0f, 140.0f, "bot_end_sure", alert_game_ids::open_shop_paths);
    end_bot_may = engine::make<mc_boton>(0.0f, 220.0f, "end_bot_may", app_stage_wendrake_ids::open_levels);
    add_child(bot_end_sure);
    add_child(end_bot_may);
    // Added after the sign and the buttons so that it lies over them.
    add_child(engine::make<mc_image>(0.0f, 0.0f, "rate_hinge", true));
    events::listen(ProjectEvent::CHANGE_SCREEN, this, [](mc_endbox& me, const ProjectEvent& e) {
        if (e.id_text() == mc_endbox_ids::show_endpath_box) me.show_box();
    });
}

void mc_endbox::show_box() {
    set_visible(true);
    set_rotation(10);
    set_alpha(0);
    auto& tw = engine::runtime::current().tweens();
    // A second showing within 2.5 s would otherwise leave two tweens pulling at the same rotation.
    tw.kill_tweens_of(this);
    auto me = shared_from_this();
    tw.to(me, 2.5f, {{"rotation", 0.0f}}, {.easing = engine::ease::elastic_out});
    tw.to(me, 0.5f, {{"alpha", 1.0f}});
}
