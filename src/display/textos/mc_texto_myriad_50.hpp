#pragma once
// A label in the bitmap font "myriad_50".
#include "display/textos/mc_texto.hpp"

class mc_texto_myriad_50 : public mc_texto {
public:
    mc_texto_myriad_50(float x, float y);

    // The font the label draws with.
    static constexpr const char* font_name = "myriad_50";

    void set_txt_coins();
    void set_txt_total();
    void set_txt_fin_best_1();
    void set_txt_fin_best_2();
    void set_txt_coins_info();
    void set_txt_init_info();
    void set_txt_player_score();
    void set_txt_ficha_prize();
};
