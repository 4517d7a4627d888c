/*
 * Shows a coin total that is read from the shared data bag rather than passed in, so
 * prize_coins_get must be stored before init or set_prize is called. Both write to the label,
 * which exists once the node has joined the stage.
 */
#include "display/elements/mc_item_prize_coins.hpp"

#include "display/huds/hud_prize_ids.hpp"
#include "events/EventCentral.hpp"
#include "events/GlobalObjects.hpp"
#include "managers/manager_sound_ids.hpp"

mc_item_prize_coins::mc_item_prize_coins(float x, float y) {
    set_position(x, y);
}

void mc_item_prize_coins::on_added_to_stage() {
    bg = engine::make<mc_image>(0.0f, 0.0f, "prizes_wincoins_bg", true);
    txt_coins = engine::make<mc_texto_myriad_50>(0.0f, 0.0f);
    txt_coins->set_txt_ficha_prize();
    add_child(bg);
    add_child(txt_coins);
}

void mc_item_prize_coins::init() {
    txt_coins->set_texto(GlobalObjects::datos.get_int(hud_prize_keys::prize_coins_get));
}

void mc_item_prize_coins::set_prize() {
    init();
    EventCentral::getInstance().send(ProjectEvent::SOUNDS_ACTIONS, manager_sound_ids::coin);
}
