/*
 * Starts the label white and keeps white in its one centred preset.
 */
#include "display/textos/mc_texto_soopa_90.hpp"

mc_texto_soopa_90::mc_texto_soopa_90(float x, float y) : mc_texto(x, y, font_name, 0xFFFFFF) {}

void mc_texto_soopa_90::set_txt_hud_score() {
    preset(engine::h_align::center, 600, 160, 0xFFFFFF);
}
