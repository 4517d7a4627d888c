/*
 * Builds the pop-up once, on joining the stage, and refills it at each opening: the title is read
 * from the data bag, the scale restarts at zero and a delayed call asks for the level result. The
 * layer adds no entrance tween for this panel, so the growth started here is all the movement it
 * has.
 */
#include "display/alertas/alert_game_achieve.hpp"

#include "display/alertas/alert_game_ids.hpp"
#include "display/alertas/panel_place.hpp"
#include "engine/runtime.hpp"
#include "events/EventCentral.hpp"
#include "events/GlobalObjects.hpp"
#include "managers/manager_achieves_ids.hpp"
#include "managers/manager_sound_ids.hpp"

alert_game_achieve::alert_game_achieve() {
    place_at_screen_centre(*this);
    // Taps go past the pop-up to the layer's curtain, so they can't cut it short.
    set_touchable(false);
}

void alert_game_achieve::on_added_to_stage() {
    icon = engine::make<mc_image>(0.0f, 0.0f, "icon_win_achieve_2", true);
    add_child(icon);
    txt_name = engine::make<mc_texto_myriad_40>(0.0f, 137.0f);
    txt_name->set_txt_achiv_alert();
    txt_name->set_color(0xFFFFFF);
    add_child(txt_name);
}

void alert_game_achieve::init() {
    icon->set_visible(true);
    txt_name->set_texto(GlobalObjects::datos.get(manager_achieves_keys::achieve_name_get));
    auto& tweens = engine::runtime::current().tweens();
    auto self = shared_from_this();
    // The node is reused, so without this a second opening would start at the full size the last
    // one ended at.
    set_scale(0);
    tweens.to(self, 1.0f, {{"scale", 1}}, {.easing = engine::ease::elastic_out});
    auto& bus = EventCentral::getInstance();
    bus.send(ProjectEvent::SOUNDS_ACTIONS, manager_sound_ids::set_sound,
             {{manager_sound_fields::sound, "sfxAchievement"}});
    // No skip: the result panel follows on this clock even if another panel has replaced us.
    tweens.delayed_call(
        2.0f, [] { EventCentral::getInstance().send(ProjectEvent::CHANGE_SCREEN, alert_game_ids::init_fin_level); });
}
