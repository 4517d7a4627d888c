#include "screens/zamp_achieve.hpp"

#include <string>

#include "Main_ids.hpp"
#include "app_stage_wendrake_ids.hpp"
#include "conect/mc_flurry_ids.hpp"
#include "display/mc_image.hpp"
#include "engine/runtime.hpp"
#include "events/EventCentral.hpp"
#include "events/GlobalObjects.hpp"
#include "managers/manager_achieves_ids.hpp"
#include "managers/manager_sound_ids.hpp"
#include "screens/zamp_achieve_ids.hpp"

void zamp_achieve::on_added_to_stage() {
    auto& datos = GlobalObjects::datos;
    screen_w_ = static_cast<float>(datos.get_int(Main_keys::screenWidth));
    screen_h_ = static_cast<float>(datos.get_int(Main_keys::screenHeight));

    auto bg = engine::make<mc_image>(-5.0f, -5.0f, "fin_alert_bg", false);
    bg->set_width(screen_w_ + 10);
    bg->set_height(screen_h_ + 10);
    add_child(bg);
    auto band = engine::make<mc_image>(0.0f, 0.0f, "txt_achiv_bg", false);
    band->set_width(screen_w_);
    add_child(band);
    add_child(engine::make<mc_image>(screen_w_ / 2, 170.0f, "txt_achievements", true));

    menu = engine::make<menu_achievements>(screen_w_, screen_h_ - 300);
    menu->set_y(300);
    add_child(menu);

    txt_total = engine::make<mc_texto_myriad_30>(screen_w_ / 2, 251.0f);
    txt_total->set_txt_total_achieve();
    add_child(txt_total);

    bot_close = engine::make<mc_boton>(screen_w_ - 50, 50.0f, "bot_close", app_stage_wendrake_ids::close_achieve);
    add_child(bot_close);
}

void zamp_achieve::init() {
    auto& datos = GlobalObjects::datos;
    auto& tweens = engine::runtime::current().tweens();
    set_visible(true);
    bot_close->set_visible(false);
    datos.set(zamp_achieve_keys::achievements_on, true);
    datos.set(zamp_achieve_keys::total_achievements, 0);

    menu->init();

    set_y(screen_h_);
    std::weak_ptr<mc_boton> close = bot_close;
    tweens.to(shared_from_this(), slide_seconds, {{"y", 0}}, {.easing = engine::ease::expo_out, .on_complete = [close] {
                                                                  auto b = close.lock();
                                                                  if (!b) return;
                                                                  b->set_visible(true);
                                                                  b->set_scale(0);
                                                                  engine::runtime::current().tweens().to(
                                                                      b, slide_seconds, {{"scale", 1}},
                                                                      {.easing = engine::ease::elastic_out});
                                                              }});

    auto& bus = EventCentral::getInstance();
    bus.send(ProjectEvent::SOUNDS_ACTIONS, manager_sound_ids::intro);
    txt_total->set_texto(std::to_string(datos.get_int(zamp_achieve_keys::total_achievements)) + "/19");
    // After the rows have read it: only trophies earned since the last opening pop.
    datos.set(manager_achieves_keys::player_new_achv, false);
    bus.send(ProjectEvent::FLURRY, mc_flurry_ids::set_flurry, {{mc_flurry_fields::user_info, "SHOW_ACHIEVEMENTS"}});
}

void zamp_achieve::close_achieve() {
    bot_close->set_visible(false);
    GlobalObjects::datos.set(zamp_achieve_keys::achievements_on, false);
    std::weak_ptr<engine::node> weak = shared_from_this();
    engine::runtime::current().tweens().to(shared_from_this(), slide_seconds, {{"y", y() + screen_h_}},
                                           {.easing = engine::ease::expo_out, .on_complete = [weak] {
                                                if (auto self = weak.lock()) self->set_visible(false);
                                            }});
}
