/*
 * Builds the friends list and its close button under a shared slide-in cover. init() shows the
 * panel and refreshes the list before sliding in, and close_friends() slides it out.
 */
#include "screens/zamp_friends.hpp"

#include "Main_ids.hpp"
#include "events/GlobalObjects.hpp"
#include "screens/zamp_friends_ids.hpp"
#include "screens/zamp_slide.hpp"

void zamp_friends::on_added_to_stage() {
    auto& datos = GlobalObjects::datos;
    screen_w_ = static_cast<float>(datos.get_int(Main_keys::screenWidth));
    screen_h_ = static_cast<float>(datos.get_int(Main_keys::screenHeight));

    zamp_slide::add_cover(*this, screen_w_, screen_h_, "txt_shop_bg", "txt_friends", 150.0f, curtain_tint);

    // The list fills the height below y 300: 863 on a screen 1163 high.
    menu = engine::make<menu_friends>(screen_w_, screen_h_ - 300);
    menu->set_y(300);
    add_child(menu);

    bot_close = engine::make<mc_boton>(screen_w_ - 50, 50.0f, "bot_close", zamp_friends_ids::close_friends);
    add_child(bot_close);
}

void zamp_friends::init() {
    // Made visible first, since the panel is hidden after an earlier close.
    set_visible(true);
    menu->init();
    zamp_slide::slide_in(*this, bot_close, screen_h_, slide_seconds);
}

void zamp_friends::close_friends() {
    zamp_slide::slide_out(*this, bot_close, screen_h_, slide_seconds);
}
