#pragma once
// A label in the bitmap font "myriad_200".
#include "display/textos/mc_texto.hpp"

class mc_texto_myriad_200 : public mc_texto {
public:
    mc_texto_myriad_200(float x, float y);

    // The font the label draws with.
    static constexpr const char* font_name = "myriad_200";

    void set_txt_points_globo();
};
