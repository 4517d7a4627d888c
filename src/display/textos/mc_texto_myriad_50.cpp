#include "display/textos/mc_texto_myriad_50.hpp"

mc_texto_myriad_50::mc_texto_myriad_50(float x, float y) : mc_texto(x, y, font_name, 0xFFFFFF) {}

void mc_texto_myriad_50::set_txt_coins() {
    preset(engine::h_align::right, 300, 80, 0xFFFFFF);
}

void mc_texto_myriad_50::set_txt_total() {
    preset(engine::h_align::center, 300, 80, 0xFFFFFF);
}

void mc_texto_myriad_50::set_txt_fin_best_1() {
    preset(engine::h_align::left, 300, 80, 0x2FC5DE);
}

void mc_texto_myriad_50::set_txt_fin_best_2() {
    preset(engine::h_align::left, 300, 80, 0x84C64D);
}

void mc_texto_myriad_50::set_txt_coins_info() {
    preset(engine::h_align::left, 200, 80, 0xFF6C00);
}

// Markup is read by the vector label alone: on this bitmap font the flag would change nothing,
// and the texts given here hold none, so the field keeps reading them as plain text.
void mc_texto_myriad_50::set_txt_init_info() {
    preset(engine::h_align::center, 400, 300, 0xA3A2A2);
}

void mc_texto_myriad_50::set_txt_player_score() {
    preset(engine::h_align::center, 200, 200, 0x84C64D);
}

void mc_texto_myriad_50::set_txt_ficha_prize() {
    preset(engine::h_align::center, 300, 80, 0xFFFFFF);
}
