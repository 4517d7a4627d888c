#pragma once
// A label in the bitmap font "myriad_90".
#include "display/textos/mc_texto.hpp"

class mc_texto_myriad_90 : public mc_texto {
public:
    mc_texto_myriad_90(float x, float y);

    // The font the label draws with.
    static constexpr const char* font_name = "myriad_90";

    void set_txt_ficha();
    void set_title();
    void set_txt_ficha_prize();
    void set_txt_fin_score_1();
    void set_txt_fin_score_2();
    void set_txt_prize_fin();
};
