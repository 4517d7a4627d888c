/*
 * Builds the marked-up label, whose one preset centres it and turns markup on.
 */
#include "display/textos/mc_texto_myriad.hpp"

mc_texto_myriad::mc_texto_myriad(float x, float y) : mc_texto(x, y, font_name, 0xFFFFFF) {}

void mc_texto_myriad::set_txt_init_info() {
    preset(engine::h_align::center, 500, 300, 0x2FC5DE, true);
}
