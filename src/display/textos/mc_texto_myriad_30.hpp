#pragma once
// A label in the bitmap font "myriad_30".
#include "display/textos/mc_texto.hpp"

class mc_texto_myriad_30 : public mc_texto {
public:
    mc_texto_myriad_30(float x, float y);

    // The font the label draws with.
    static constexpr const char* font_name = "myriad_30";

    void set_txt_bot_best();
    void set_txt_bot_points();
    void set_txt_total_achieve();
    void set_txt_item_achieve();
    void set_txt_level_bar();
};
