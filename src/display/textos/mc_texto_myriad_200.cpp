/*
 * The one preset here passes no colour, so a colour set earlier stays.
 */
#include "display/textos/mc_texto_myriad_200.hpp"

mc_texto_myriad_200::mc_texto_myriad_200(float x, float y) : mc_texto(x, y, font_name, 0xFFFFFF) {}

void mc_texto_myriad_200::set_txt_points_globo() {
    preset(engine::h_align::center, 500, 250, std::nullopt);
}
