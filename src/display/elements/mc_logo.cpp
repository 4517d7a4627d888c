/*
 * Turns the ring by a fixed 0.002 radians a frame, so its speed follows the frame rate: at 60
 * frames a second a full turn takes about 52 s.
 */
#include "display/elements/mc_logo.hpp"

#include "display/shown_on_stage.hpp"
#include "engine/runtime.hpp"

mc_logo::mc_logo(float x, float y) {
    set_position(x, y);
}

void mc_logo::on_added_to_stage() {
    aro = engine::make<mc_image>(0.0f, 0.0f, "home_aro", true);
    aro->smooth_on();
    add_child(aro);
    logo = engine::make<mc_image>(0.0f, 0.0f, "home_logo", true);
    add_child(logo);
    activo = true;
    std::weak_ptr<node> self = shared_from_this();
    engine::runtime::current().add_frame_listener([this, self](float) {
        // Tested before any member is touched, as the listener can outlive the logo.
        if (self.expired()) return;
        if (activo && shown_on_stage(*this)) aro->set_rotation(aro->rotation() + 0.002);
    });
}
