/*
 * White presets, each centred on the anchor and differing only in box size: 200 by 60 for the
 * first three, then 500 by 100 and 600 by 100.
 */
#include "display/textos/mc_texto_myriad_30.hpp"

mc_texto_myriad_30::mc_texto_myriad_30(float x, float y) : mc_texto(x, y, font_name, 0xFFFFFF) {}

void mc_texto_myriad_30::set_txt_bot_best() {
    preset(engine::h_align::center, 200, 60, 0xFFFFFF);
}

void mc_texto_myriad_30::set_txt_bot_points() {
    preset(engine::h_align::center, 200, 60, 0xFFFFFF);
}

void mc_texto_myriad_30::set_txt_total_achieve() {
    preset(engine::h_align::center, 200, 60, 0xFFFFFF);
}

void mc_texto_myriad_30::set_txt_item_achieve() {
    preset(engine::h_align::center, 500, 100, 0xFFFFFF);
}

void mc_texto_myriad_30::set_txt_level_bar() {
    preset(engine::h_align::center, 600, 100, 0xFFFFFF);
}
