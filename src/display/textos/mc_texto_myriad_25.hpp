#pragma once
// A label in the bitmap font "myriad_25".
#include "display/textos/mc_texto.hpp"

class mc_texto_myriad_25 : public mc_texto {
public:
    mc_texto_myriad_25(float x, float y);

    // The font the label draws with.
    static constexpr const char* font_name = "myriad_25";

    void set_txt_ficha_points();
    void set_txt_pw();
    void set_txt_item_challenge();
    void set_txt_drag_update();
};
