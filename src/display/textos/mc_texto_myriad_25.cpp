/*
 * Presets of one label, white throughout: three centre their box on the anchor, while
 * `set_txt_item_challenge` starts its box there and runs 400 to the right.
 */
#include "display/textos/mc_texto_myriad_25.hpp"

mc_texto_myriad_25::mc_texto_myriad_25(float x, float y) : mc_texto(x, y, font_name, 0xFFFFFF) {}

void mc_texto_myriad_25::set_txt_ficha_points() {
    preset(engine::h_align::center, 50, 50, 0xFFFFFF);
}

void mc_texto_myriad_25::set_txt_pw() {
    preset(engine::h_align::center, 60, 40, 0xFFFFFF);
}

void mc_texto_myriad_25::set_txt_item_challenge() {
    preset(engine::h_align::left, 400, 100, 0xFFFFFF);
}

void mc_texto_myriad_25::set_txt_drag_update() {
    preset(engine::h_align::center, 400, 40, 0xFFFFFF);
}
