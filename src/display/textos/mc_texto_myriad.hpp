#pragma once
// The label of marked-up text (colour spans, line breaks) in the vector Myriad face at size 50.
#include "display/textos/mc_texto.hpp"

class mc_texto_myriad : public mc_texto {
public:
    mc_texto_myriad(float x, float y);

    // The font the label draws with.
    static constexpr const char* font_name = "myriad_vector_50";

    void set_txt_init_info();
};
