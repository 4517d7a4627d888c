/*
 * The text and the coin are built when the node joins the stage, so update_coins must come later.
 */
#include "display/elements/mc_win_coins.hpp"

mc_win_coins::mc_win_coins(float x, float y) {
    set_position(x, y);
    set_touchable(false);
}

void mc_win_coins::on_added_to_stage() {
    coin = engine::make<mc_image>(0.0f, 0.0f, "prompt_icon_coin", true);
    add_child(coin);
    txt_coins = engine::make<mc_texto_myriad_50>(0.0f, 0.0f);
    txt_coins->set_txt_coins_info();
    add_child(txt_coins);
}

void mc_win_coins::update_coins(std::string_view text) {
    txt_coins->set_texto(text);
    const float text_w = txt_coins->txt_campo->text_width();
    coin->set_x(text_w + 30);
    // The coin's x counts as its centre: a text 100 wide and a coin 60 wide give -(100 + 30 + 30)
    // / 2 = -80.
    set_x(-(text_w + 30 + coin->Imagen->frame_width() / 2) / 2);
}
