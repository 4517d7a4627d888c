#pragma once
// A label in the bitmap font "soopa_90".
#include "display/textos/mc_texto.hpp"

class mc_texto_soopa_90 : public mc_texto {
public:
    mc_texto_soopa_90(float x, float y);

    // The font the label draws with.
    static constexpr const char* font_name = "soopa_90";

    void set_txt_hud_score();
};
