#include "screens/zamp_friends.hpp"

#include "display/mc_image.hpp"
#include "engine/runtime.hpp"
#include "events/GlobalObjects.hpp"
#include "screens/zamp_friends_ids.hpp"

void zamp_friends::on_added_to_stage() {
    auto& datos = GlobalObjects::datos;
    screen_w_ = static_cast<float>(datos.get_int("screenWidth"));
    screen_h_ = static_cast<float>(datos.get_int("screenHeight"));

    auto curtain = engine::make<mc_image>(-5.0f, -5.0f, "fin_alert_bg", false);
    curtain->set_width(screen_w_ + 10);
    curtain->set_height(screen_h_ + 10);
    curtain->Imagen->set_color(curtain_tint);
    add_child(curtain);
    auto band = engine::make<mc_image>(0.0f, 0.0f, "txt_shop_bg", false);
    band->set_width(screen_w_);
    add_child(band);
    add_child(engine::make<mc_image>(screen_w_ / 2, 150.0f, "txt_friends", true));

    menu = engine::make<menu_friends>(screen_w_, screen_h_ - 300);
    menu->set_y(300);
    add_child(menu);

    bot_close = engine::make<mc_boton>(screen_w_ - 50, 50.0f, "bot_close", zamp_friends_ids::close_friends);
    add_child(bot_close);
}

void zamp_friends::init() {
    set_visible(true);
    bot_close->set_visible(false);
    menu->init();
    set_y(screen_h_);
    std::weak_ptr<mc_boton> close = bot_close;
    engine::runtime::current().tweens().to(shared_from_this(), slide_seconds, {{"y", 0}},
                                           {.easing = engine::ease::expo_out, .on_complete = [close] {
                                                auto b = close.lock();
                                                if (!b) return;
                                                b->set_visible(true);
                                                b->set_scale(0);
                                                engine::runtime::current().tweens().to(
                                                    b, slide_seconds, {{"scale", 1}},
                                                    {.easing = engine::ease::elastic_out});
                                            }});
}

void zamp_friends::close_friends() {
    bot_close->set_visible(false);
    std::weak_ptr<engine::node> weak = shared_from_this();
    engine::runtime::current().tweens().to(shared_from_this(), slide_seconds, {{"y", screen_h_}},
                                           {.easing = engine::ease::expo_out, .on_complete = [weak] {
                                                if (auto self = weak.lock()) self->set_visible(false);
                                            }});
}
