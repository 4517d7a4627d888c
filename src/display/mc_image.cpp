/*
 * Shows one named texture as a child image, so that moving the node moves the picture.
 */
#include "display/mc_image.hpp"

#include <cstdio>

#include "engine/runtime.hpp"
#include "events/GlobalObjects.hpp"
#include "managers/manager_vars_ids.hpp"

// The bag is read on each call, so `texture_globos` has to be set before a "globos" picture is
// built.
std::shared_ptr<const engine::texture> mc_image_texture(const std::string& name) {
    if (name == "globos") {
        auto t = GlobalObjects::datos.get(manager_vars_keys::texture_globos).as<engine::texture>();
        if (!t) std::fprintf(stderr, "wendrake: the ball texture 'texture_globos' is not set\n");
        return t;
    }
    return engine::runtime::assets().get_texture(name);
}

mc_image::mc_image(float x, float y, const std::string& name, bool centred) {
    set_position(x, y);
    Imagen = engine::make<engine::image>(mc_image_texture(name));
    // With the pivot at half the frame, the node's position marks the picture's centre instead of
    // its top-left corner.
    if (centred) Imagen->set_pivot(Imagen->frame_width() / 2, Imagen->frame_height() / 2);
    add_child(Imagen);
}

void mc_image::smooth_on() {
    Imagen->set_smoothing(true);
}
