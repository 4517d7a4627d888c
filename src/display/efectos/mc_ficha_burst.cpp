/*
 * Launches its particles together, then empties itself with one delayed call and reports done.
 */
#include "display/efectos/mc_ficha_burst.hpp"

#include "engine/runtime.hpp"

mc_ficha_burst::mc_ficha_burst() {
    set_touchable(false);
}

void mc_ficha_burst::explotar(int, int) {
    for (int i = 0; i < particle_count; ++i) {
        auto p = engine::make<mc_particula2>(0, 0);
        add_child(p);
        particles.push_back(p);
        p->init();
    }
    // Weak, so the pending call does not prolong the life of a burst its holder has dropped.
    std::weak_ptr<mc_ficha_burst> self = std::static_pointer_cast<mc_ficha_burst>(shared_from_this());
    engine::runtime::current().tweens().delayed_call(1.0f, [self] {
        auto b = self.lock();
        if (!b) return;
        // Flights last 0.8 s, so the particles have normally removed themselves by now.
        for (auto& p : b->particles) b->remove_child(p);
        b->particles.clear();
        b->set_visible(false);
        b->done_ = true;
    });
}
