/*
 * Builds the achievements panel once, when it enters the stage, and replays its opening on each
 * init(). The shared bag carries the state between the parts: init() marks the screen as on and
 * zeroes the total, starts the list, then reads the total back for the label. close_achieve()
 * clears the mark and slides the panel out.
 */
#include "screens/zamp_achieve.hpp"

#include <string>

#include "Main_ids.hpp"
#include "app_stage_wendrake_ids.hpp"
#include "conect/mc_flurry_ids.hpp"
#include "events/EventCentral.hpp"
#include "events/GlobalObjects.hpp"
#include "managers/manager_achieves_ids.hpp"
#include "managers/manager_sound_ids.hpp"
#include "screens/zamp_achieve_ids.hpp"
#include "screens/zamp_slide.hpp"

void zamp_achieve::on_added_to_stage() {
    auto& datos = GlobalObjects::datos;
    screen_w_ = static_cast<float>(datos.get_int(Main_keys::screenWidth));
    screen_h_ = static_cast<float>(datos.get_int(Main_keys::screenHeight));

    zamp_slide::add_cover(*this, screen_w_, screen_h_, "txt_achiv_bg", "txt_achievements", 170.0f);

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
    set_visible(true);
    datos.set(zamp_achieve_keys::achievements_on, true);
    // Zeroed before the list starts and read back only afterwards, so that a count added up in
    // between begins at 0 on each opening.
    datos.set(zamp_achieve_keys::total_achievements, 0);

    menu->init();

    zamp_slide::slide_in(*this, bot_close, screen_h_, slide_seconds);

    auto& bus = EventCentral::getInstance();
    bus.send(ProjectEvent::SOUNDS_ACTIONS, manager_sound_ids::intro);
    txt_total->set_texto(std::to_string(datos.get_int(zamp_achieve_keys::total_achievements)) + "/19");
    // After the rows have read it: only trophies earned since the last opening pop.
    datos.set(manager_achieves_keys::player_new_achv, false);
    bus.send(ProjectEvent::FLURRY, mc_flurry_ids::set_flurry, {{"user_info", "SHOW_ACHIEVEMENTS"}});
}

void zamp_achieve::close_achieve() {
    GlobalObjects::datos.set(zamp_achieve_keys::achievements_on, false);
    // The value is counted from where the panel stands: with a height of 1163 it is 1163 from y 0,
    // and 2326 from y 1163.
    zamp_slide::slide_out(*this, bot_close, y() + screen_h_, slide_seconds);
}
