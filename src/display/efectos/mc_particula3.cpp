/*
 * Flies a spark once, with two tweens side by side: the picture slides along x inside the turned
 * node while the node itself fades.
 */
#include "display/efectos/mc_particula3.hpp"

#include "engine/runtime.hpp"

mc_particula3::mc_particula3() {
    set_touchable(false);
    picture = engine::make<mc_image>(0.0f, 0.0f, "globos", true);
    add_child(picture);
}

void mc_particula3::start() {
    auto& rt = engine::runtime::current();
    auto& rnd = rt.random();
    set_visible(true);
    set_alpha(1);
    picture->set_x(0);
    set_rotation(rnd.next_double() * 50);
    picture->Imagen->set_color(static_cast<std::uint32_t>(rnd.next_double() * 0xFFFFFF));
    // This scales the whole node, so the distance shrinks with it: at scale 0.35 a reach of 200
    // covers 70.
    set_scale(static_cast<float>(0.1 + rnd.next_double() * 0.5));
    const float distance = static_cast<float>(100 + rnd.next_double() * 200);
    auto self = std::static_pointer_cast<mc_particula3>(shared_from_this());
    rt.tweens().to(picture, 1.0f, {{"x", distance}}, {.easing = engine::ease::expo_out});
    // Both tweens last 1 s, so this one cleans up for the two; the captured pointer keeps the
    // spark alive until it has left its parent.
    rt.tweens().to(self, 1.0f, {{"alpha", 0.0f}}, {.easing = engine::ease::expo_out, .on_complete = [self] {
                                                       self->set_visible(false);
                                                       self->remove_child(self->picture);
                                                       self->remove_from_parent();
                                                   }});
}
