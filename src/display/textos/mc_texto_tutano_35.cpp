/*
 * Labels start in 0x9595A5; the one preset passes the lighter 0xD1D1D1.
 */
#include "display/textos/mc_texto_tutano_35.hpp"

mc_texto_tutano_35::mc_texto_tutano_35(float x, float y) : mc_texto(x, y, font_name, 0x9595A5) {}

void mc_texto_tutano_35::set_txt_info_power() {
    preset(engine::h_align::left, 200, 40, 0xD1D1D1);
}
