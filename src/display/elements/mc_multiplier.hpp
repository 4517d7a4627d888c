#pragma once
// The multiplier badge: a tinted disc, a turning ring while the multiplier is above 1, a puff
// and the label "x<n>".
#include <memory>

#include "display/efectos/mc_effect_multipler.hpp"
#include "display/mc_image.hpp"
#include "display/textos/mc_texto_myriad_40.hpp"

class mc_multiplier : public engine::node {
public:
    mc_multiplier(float x, float y);

    // Draws the badge for n; above 1 with the ring, the puff and the multiplier's sound.
    void set_texto(int n);
    // Turns the ring a little; called once per frame while a level runs.
    void loop();

    std::shared_ptr<mc_image> multiplier_bg;
    std::shared_ptr<mc_image> multiplier_aro;
    std::shared_ptr<mc_effect_multipler> effect;
    std::shared_ptr<mc_texto_myriad_40> txt_multipler;
};
