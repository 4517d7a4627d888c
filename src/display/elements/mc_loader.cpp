#include "display/elements/mc_loader.hpp"

#include "Main_ids.hpp"
#include "engine/runtime.hpp"
#include "events/GlobalObjects.hpp"

void mc_loader::on_added_to_stage() {
    set_x(static_cast<float>(GlobalObjects::datos.get_real(Main_keys::screenWidth)) / 2);
    loading = engine::make<mc_image>(0.0f, 0.0f, "loader", true);
    add_child(loading);
    set_visible(false);
}

void mc_loader::init() {
    cargando = true;
    set_visible(true);
    anim_loader();
}

void mc_loader::anim_loader() {
    if (!cargando || !loading) return;
    // 360 radians, not degrees: a fast spin. A new leg takes the rotation over from a running one,
    // so however often init is called there is one chain of legs.
    std::weak_ptr<node> self = shared_from_this();
    engine::runtime::current().tweens().to(loading, 8.0f, {{"rotation", 360.0f}},
                                           {.easing = engine::ease::linear, .on_complete = [this, self] {
                                                if (!self.expired()) anim_loader();
                                            }});
}

void mc_loader::loader_stop() {
    cargando = false;
    set_visible(false);
}
