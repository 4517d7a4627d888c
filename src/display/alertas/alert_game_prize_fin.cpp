/*
 * Shows the outcome of the prize game in one of three forms, a bonus figure, a coin count or the
 * "tomorrow" card, chosen at each opening from the data bag. It then closes by itself after
 * close_seconds or sooner on a tap on the card; both ways end in close, which goes back to the
 * map. A pending timer is kept in `timer_`, where 0 means none.
 */
#include "display/alertas/alert_game_prize_fin.hpp"

#include "app_stage_wendrake_ids.hpp"
#include "display/alertas/alert_game_prize_init.hpp"
#include "display/efectos/mc_effect_won_prize_ids.hpp"
#include "display/huds/hud_prize.hpp"
#include "display/huds/hud_prize_ids.hpp"
#include "engine/runtime.hpp"
#include "events/EventCentral.hpp"
#include "events/GlobalObjects.hpp"
#include "managers/manager_sound_ids.hpp"

void alert_game_prize_fin::on_added_to_stage() {
    bg = engine::make<mc_image>(0.0f, 0.0f, "prize_alert_1", true);
    band = engine::make<mc_image>(0.0f, alert_game_prize_init::band_y, "prize_band", true);
    txt_congrats_prize = engine::make<mc_image>(0.0f, 0.0f, "txt_congrats_prize", true);
    txt_tomorrow = engine::make<mc_image>(0.0f, 0.0f, "txt_tomorrow", true);
    icon = engine::make<mc_icon_prizes>(80.0f, 120.0f);
    txt_number = engine::make<mc_texto_myriad_90>(-70.0f, 125.0f);
    txt_number->set_txt_prize_fin();
    txt_number->set_color(0xFFFFFF);
    for (const engine::node_ptr& c :
         {engine::node_ptr(bg), engine::node_ptr(band), engine::node_ptr(txt_congrats_prize),
          engine::node_ptr(txt_tomorrow), engine::node_ptr(icon), engine::node_ptr(txt_number)})
        add_child(c);
    add_touch_listener([this](engine::touch_event& e) {
        if (e.t.phase != engine::touch_phase::ended) return;
        const auto p = e.location_in(*this);
        const auto b = bg->bounds_in(this);
        // The touch and the card's bounds are both in this panel's own coordinates, so the test
        // holds even while the panel is still sliding and tilted. The edges count as inside.
        if (p.x < b.x || p.y < b.y || p.x > b.x + b.width || p.y > b.y + b.height) return;
        // The timer is a tween of this node, so it goes here and can't close the panel a second
        // time. The layer's slide and tilt stop with it; the next opening sets both afresh.
        engine::runtime::current().tweens().kill_tweens_of(this);
        timer_ = 0;
        close();
    });
}

void alert_game_prize_fin::init() {
    auto& d = GlobalObjects::datos;
    txt_congrats_prize->set_visible(false);
    txt_tomorrow->set_visible(false);
    // The node is reused, so this undoes what the "tomorrow" form hid at an earlier opening.
    band->set_visible(true);
    icon->set_visible(true);
    icon->init();
    // Tested before the coins, so a bonus win with prize_coins_get at 0 still shows its figure and
    // not the "tomorrow" card.
    if (d.get_bool(hud_prize_keys::winner_of_bonus)) {
        txt_congrats_prize->set_visible(true);
        txt_number->set_texto(hud_prize::bonus_of_day(d.get_int(hud_prize_keys::prize_day, 1)).figure);
        fanfare();
    } else if (d.get_int(hud_prize_keys::prize_coins_get) == 0) {
        // Nothing to show on the band: the card carries the message alone.
        txt_tomorrow->set_visible(true);
        band->set_visible(false);
        icon->set_visible(false);
        txt_number->set_texto("");
    } else {
        txt_congrats_prize->set_visible(true);
        txt_number->set_texto(d.get_int(hud_prize_keys::prize_coins_get));
        fanfare();
    }
    // A tween of a property that stays put, so that a pause of the prize screen holds it too.
    auto& tw = engine::runtime::current().tweens();
    // Reopened before the old timer ran out, the panel would otherwise be closed early by it.
    if (timer_) tw.kill(timer_);
    timer_ = tw.to(shared_from_this(), close_seconds, {{"alpha", 1.0f}}, {.on_complete = [this] {
                       // Cleared before close, whose messages could open the panel again and store
                       // a new timer.
                       timer_ = 0;
                       close();
                   }});
}

// Runs within init, after the layer has hidden its effects for this opening, so what starts here
// isn't hidden straight away.
void alert_game_prize_fin::fanfare() {
    auto& bus = EventCentral::getInstance();
    bus.send(ProjectEvent::WON_EFFECT, mc_effect_won_prize_ids::init_explode);
    bus.send(ProjectEvent::SOUNDS_ACTIONS, manager_sound_ids::set_sound,
             {{manager_sound_fields::sound, "sfxAchievement"}});
}

// The click sounds for the timer as well as for a tap. The panel doesn't hide itself; it only asks
// for the map.
void alert_game_prize_fin::close() {
    auto& bus = EventCentral::getInstance();
    bus.send(ProjectEvent::SOUNDS_ACTIONS, manager_sound_ids::click);
    bus.send(ProjectEvent::CHANGE_SCREEN, app_stage_wendrake_ids::open_levels);
}
