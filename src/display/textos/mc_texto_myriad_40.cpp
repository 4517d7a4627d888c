/*
 * Presets that set box, alignment and colour together, so the last one called decides all three.
 * Alignment also moves the box about the anchor: `set_txt_level` spans 0 to 300, `set_txt_goal`
 * -150 to 150 and `set_txt_points` -300 to 0. The last two presets have their own colours; the
 * rest are white.
 */
#include "display/textos/mc_texto_myriad_40.hpp"

mc_texto_myriad_40::mc_texto_myriad_40(float x, float y) : mc_texto(x, y, font_name, 0xFFFFFF) {}

void mc_texto_myriad_40::set_txt_level() {
    preset(engine::h_align::left, 300, 80, 0xFFFFFF);
}

void mc_texto_myriad_40::set_txt_goal() {
    preset(engine::h_align::center, 300, 80, 0xFFFFFF);
}

void mc_texto_myriad_40::set_txt_points() {
    preset(engine::h_align::right, 300, 80, 0xFFFFFF);
}

void mc_texto_myriad_40::set_txt_alert() {
    preset(engine::h_align::center, 500, 80, 0xFFFFFF);
}

void mc_texto_myriad_40::set_txt_multipler() {
    preset(engine::h_align::center, 100, 80, 0xFFFFFF);
}

void mc_texto_myriad_40::set_txt_total_2() {
    preset(engine::h_align::left, 300, 80, 0xFFFFFF);
}

void mc_texto_myriad_40::set_txt_item_challenge() {
    preset(engine::h_align::left, 400, 100, 0xFFFFFF);
}

void mc_texto_myriad_40::set_txt_item_achieve_name() {
    preset(engine::h_align::center, 500, 100, 0xF2F500);
}

void mc_texto_myriad_40::set_txt_achiv_alert() {
    preset(engine::h_align::center, 600, 300, 0x2FC5DE);
}
