#pragma once
// The prize shower: a fall of sparkles from the top centre of the screen over the prize result
// panel. Idle until any "ProjectEvent.WON_EFFECT" arrives; then it shows and emits for 2 s. The
// alert layer hides it at every opening.
#include "display/efectos/mc_effect.hpp"

class mc_effect_won_prize : public mc_effect {
public:
    static constexpr float shower_seconds = 2.0f;
    mc_effect_won_prize();

protected:
    void on_added_to_stage() override;
};
