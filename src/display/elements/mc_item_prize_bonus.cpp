/*
 * Builds a letter tile with two looks, told apart by tint and by the star. The pictures and the
 * label are made when the tile joins the stage, and both init and set_prize use them directly, so
 * neither may be called before that.
 */
#include "display/elements/mc_item_prize_bonus.hpp"

#include "events/EventCentral.hpp"
#include "managers/manager_sound_ids.hpp"

mc_item_prize_bonus::mc_item_prize_bonus(float x, float y) {
    set_position(x, y);
}

void mc_item_prize_bonus::on_added_to_stage() {
    bg = engine::make<mc_image>(0.0f, 0.0f, "cuadro_bonus_bg", true);
    star = engine::make<mc_image>(0.0f, 50.0f, "bonus_star_2", true);
    txt_letter = engine::make<mc_texto_myriad_90>(0.0f, 0.0f);
    txt_letter->set_txt_ficha();
    add_child(bg);
    add_child(star);
    add_child(txt_letter);
}

// Undoes everything set_prize changes, so one tile serves game after game.
void mc_item_prize_bonus::init(const std::string& letter) {
    txt_letter->set_texto(letter);
    bg->Imagen->set_color(0xDEE1E2);
    txt_letter->set_color(0xBBC3C6);
    star->set_visible(false);
    win_prize = false;
}

// Nothing checks win_prize here, so a second call plays the sound again.
void mc_item_prize_bonus::set_prize() {
    bg->Imagen->set_color(0x6BE0F4);
    txt_letter->set_color(0xFFFFFF);
    star->set_visible(true);
    win_prize = true;
    EventCentral::getInstance().send(ProjectEvent::SOUNDS_ACTIONS, manager_sound_ids::set_sound,
                                     {{manager_sound_fields::sound, "sfxLetterTap1"}});
}
