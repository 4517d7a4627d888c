#pragma once
// The burst of a level button's flash: 50 sparks from the burst's own origin, all taken away
// after 1 s, when the burst also hides for the rest of the run.
#include <memory>
#include <vector>

#include "display/efectos/mc_particula3.hpp"

class mc_effect_explota_bot_level : public engine::node {
public:
    static constexpr int particle_count = 50;

    mc_effect_explota_bot_level();
    // The position is not used: the sparks start at the burst's origin.
    void explotar(float x, float y);
    std::size_t live_particles() const { return particles_.size(); }

private:
    std::vector<std::shared_ptr<mc_particula3>> particles_;
};
