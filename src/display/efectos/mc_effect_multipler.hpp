#pragma once
// The puff of the multiplier badge when it shows a multiplier above 1.
#include "display/efectos/mc_effect.hpp"

class mc_effect_multipler : public mc_effect {
public:
    mc_effect_multipler(float x, float y) : mc_effect(x, y, "effect_multipler", "particle_puff", 0.05f) {}
};
