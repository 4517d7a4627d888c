/*
 * Holds the flight that single-use and reusable particles share, and the reusable particle itself,
 * which hides after a flight until the next init.
 */
#include "display/efectos/mc_particula.hpp"

#include "engine/runtime.hpp"

void start_particle_flight(engine::node& particle, mc_image& picture, std::function<void()> on_end) {
    auto& rt = engine::runtime::current();
    auto& rnd = rt.random();
    particle.set_visible(true);
    picture.set_alpha(1);
    picture.set_x(0);
    // The picture moves only along its own x, so turning the parent node is what gives the flight
    // its direction.
    particle.set_rotation(rnd.next_double() * 50);
    if (picture.Imagen) picture.Imagen->set_color(static_cast<std::uint32_t>(rnd.next_double() * 16777215.0));
    // Draws of 0.5 would give a scale of 0.2 and a reach of 200.
    picture.set_scale(static_cast<float>(0.05 + 0.3 * rnd.next_double()));
    const auto reach = static_cast<float>(100 + 200 * rnd.next_double());
    rt.tweens().to(picture.shared_from_this(), 0.8f, {{"x", reach}, {"alpha", 0.0f}},
                   {.easing = engine::ease::quad_out, .on_complete = std::move(on_end)});
}

mc_particula::mc_particula(float x, float y) {
    set_position(x, y);
    set_touchable(false);
    picture = engine::make<mc_image>(0, 0, "globos", true);
    picture->set_touchable(false);
    add_child(picture);
    set_visible(false);
}

void mc_particula::init() {
    // An old flight left running would pull against the new one, and its end would hide the
    // particle too early.
    engine::runtime::current().tweens().kill_tweens_of(picture.get());
    std::weak_ptr<engine::node> self = shared_from_this();
    start_particle_flight(*this, *picture, [self] {
        if (auto p = self.lock()) p->set_visible(false);
    });
}
