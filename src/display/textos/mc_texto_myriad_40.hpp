#pragma once
// A label in the bitmap font "myriad_40".
#include "display/textos/mc_texto.hpp"

class mc_texto_myriad_40 : public mc_texto {
public:
    mc_texto_myriad_40(float x, float y);

    // The font the label draws with.
    static constexpr const char* font_name = "myriad_40";

    void set_txt_level();
    void set_txt_goal();
    void set_txt_points();
    void set_txt_alert();
    void set_txt_multipler();
    void set_txt_total_2();
    void set_txt_item_challenge();
    void set_txt_item_achieve_name();
    void set_txt_achiv_alert();
};
