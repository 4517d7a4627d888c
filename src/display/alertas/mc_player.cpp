/*
 * Keeps both moods as two copies of one picture at the same spot and swaps them by setting both
 * visibilities together. Name, words and mood are set separately, so a reused card keeps whatever
 * is not set again.
 */
#include "display/alertas/mc_player.hpp"

namespace {
constexpr float name_y = 100, words_y = 150;
}

mc_player::mc_player(float x, float y) {
    set_position(x, y);
    smile = engine::make<mc_image>(0.0f, 0.0f, "chall_icon_player", true);
    sad = engine::make<mc_image>(0.0f, 0.0f, "chall_icon_player", true);
    sad->Imagen->set_color(sad_tint);
    add_child(smile);
    add_child(sad);

    txt_name = engine::make<mc_texto_myriad_50>(0.0f, name_y);
    txt_name->set_txt_init_info();
    // Turned off before the first name arrives, so angle brackets in a name show as typed.
    txt_name->txt_campo->set_markup(false);
    txt_name->set_color(name_colour);
    txt_name->set_texto("");
    add_child(txt_name);

    txt_words = engine::make<mc_texto_myriad_50>(0.0f, words_y);
    txt_words->set_txt_player_score();
    txt_words->set_texto("");
    add_child(txt_words);
    // Leaves one of the two overlapping pictures visible from the start.
    init_smile();
}

void mc_player::init(std::string_view name) {
    txt_name->set_texto(name);
}

void mc_player::set_words(const engine::value& words) {
    txt_words->set_texto(words);
}

void mc_player::init_smile() {
    smile->set_visible(true);
    sad->set_visible(false);
}

void mc_player::init_sad() {
    smile->set_visible(false);
    sad->set_visible(true);
}
