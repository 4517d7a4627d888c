#pragma once
// A label in the bitmap font "tutano_35".
#include "display/textos/mc_texto.hpp"

class mc_texto_tutano_35 : public mc_texto {
public:
    mc_texto_tutano_35(float x, float y);

    // The font the label draws with.
    static constexpr const char* font_name = "tutano_35";

    void set_txt_info_power();
};
