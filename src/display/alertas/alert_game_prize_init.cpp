/*
 * Builds the card's children when it joins the stage, back to front, because a later child draws
 * over an earlier one; the button carries only an id to send.
 */
#include "display/alertas/alert_game_prize_init.hpp"

#include "screens/zamp_game_prizes_ids.hpp"

void alert_game_prize_init::on_added_to_stage() {
    bg = engine::make<mc_image>(0.0f, 0.0f, "prize_alert_1", true);
    band = engine::make<mc_image>(0.0f, band_y, "prize_band", true);
    txt_scratch8 = engine::make<mc_image>(0.0f, -80.0f, "txt_scratch8", true);
    bot_play = engine::make<mc_boton>(0.0f, 140.0f, "bot_prizes_play", zamp_game_prizes_ids::init_game_prizes);
    add_child(bg);
    add_child(band);
    add_child(txt_scratch8);
    add_child(bot_play);
}
