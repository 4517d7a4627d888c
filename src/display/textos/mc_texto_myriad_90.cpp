/*
 * Gives labels in one bitmap font their looks: the constructor starts them white, and each setter
 * passes preset an alignment, two numbers and a colour. set_title and set_txt_ficha_prize pass
 * equal values but share no constant.
 */
#include "display/textos/mc_texto_myriad_90.hpp"

mc_texto_myriad_90::mc_texto_myriad_90(float x, float y) : mc_texto(x, y, font_name, 0xFFFFFF) {}

void mc_texto_myriad_90::set_txt_ficha() {
    preset(engine::h_align::center, 100, 120, 0xFFFFFF);
}

void mc_texto_myriad_90::set_title() {
    preset(engine::h_align::center, 200, 120, 0xFFFFFF);
}

void mc_texto_myriad_90::set_txt_ficha_prize() {
    preset(engine::h_align::center, 200, 120, 0xFFFFFF);
}

void mc_texto_myriad_90::set_txt_fin_score_1() {
    preset(engine::h_align::left, 300, 120, 0x2FC5DE);
}

void mc_texto_myriad_90::set_txt_fin_score_2() {
    preset(engine::h_align::left, 300, 120, 0x84C64D);
}

void mc_texto_myriad_90::set_txt_prize_fin() {
    preset(engine::h_align::center, 500, 300, 0x2FC5DE);
}
