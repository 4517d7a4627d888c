/*
 * Starts all its sparks in one go and clears them with a single delayed call.
 */
#include "display/efectos/mc_effect_explota_bot_level.hpp"

#include "engine/runtime.hpp"

mc_effect_explota_bot_level::mc_effect_explota_bot_level() {
    set_touchable(false);
}

void mc_effect_explota_bot_level::explotar(float, float) {
    for (int i = 0; i < particle_count; ++i) {
        auto p = engine::make<mc_particula3>();
        add_child(p);
        p->start();
        particles_.push_back(p);
    }
    auto self = std::static_pointer_cast<mc_effect_explota_bot_level>(shared_from_this());
    // The strong pointer keeps the burst alive until this clean-up has run, even if its parent
    // lets go of it earlier.
    engine::runtime::current().tweens().delayed_call(1.0f, [self] {
        for (auto& p : self->particles_) p->remove_from_parent();
        self->particles_.clear();
        self->set_visible(false);
    });
}
