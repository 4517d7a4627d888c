#pragma once
// The burst of stars behind the streak banner.
#include "display/efectos/mc_effect.hpp"

class mc_effect_won : public mc_effect {
public:
    mc_effect_won(float x, float y) : mc_effect(x, y, "effect_won", "particle_star", 0.3f) {}
};
