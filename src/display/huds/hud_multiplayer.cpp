/*
 * Builds the challenge board's display once it joins the stage, then drives it from turn to turn.
 * `init` parks everything and rewrites the labels, `init_time` starts the band's tween, and that
 * tween is the turn's clock. A run ends in one of two ways: `stop_time` kills it silently, or it
 * completes and `time_up` announces the end through EventCentral. `timer_` holds the tween's id
 * and is 0 when no run is under way. Names, counts and the turn's length are read from the shared
 * bag at each call.
 */
#include "display/huds/hud_multiplayer.hpp"

#include <string>

#include "Main_ids.hpp"
#include "conect/mc_app42_ids.hpp"
#include "display/huds/hud_multiplayer_ids.hpp"
#include "engine/runtime.hpp"
#include "events/EventCentral.hpp"
#include "events/GlobalObjects.hpp"
#include "managers/manager_challenge_keys.hpp"
#include "managers/match_keys.hpp"
#include "screens/zamp_game_multiplayer_ids.hpp"
#include "screens/zamp_game_single_ids.hpp"

namespace {

engine::bag& datos() {
    return GlobalObjects::datos;
}

float design_width() {
    return static_cast<float>(datos().get_real(Main_keys::screenWidth));
}

std::string count_text(std::string_view who, std::string_view words_key) {
    return std::string(who) + ": " + std::to_string(datos().get_int(words_key));
}

}  // namespace

// The list at the end sets the stacking order, so the flying letters pass over the bars and the
// feedback layer lies on top of everything.
void hud_multiplayer::on_added_to_stage() {
    const float w = design_width();
    const auto h = static_cast<float>(datos().get_real(Main_keys::screenHeight));
    top_bar = engine::make<mc_image>(-1.0f, -1.0f, "top_bar", false);
    top_bar->set_width(w + 2);
    footer_bar = engine::make<mc_image>(-1.0f, 0.0f, "footer_bar", false);
    footer_bar->set_width(w + 2);
    footer_bar->set_y(h - footer_bar->height() + 2);
    txt_local = engine::make<mc_texto_myriad_40>(10.0f, 220.0f);
    txt_local->set_txt_level();
    txt_oponent = engine::make<mc_texto_myriad_40>(w - 10, 220.0f);
    txt_oponent->set_txt_points();
    // The band waits one full width to the left, out of sight, and its run brings it to x = 0. On
    // a 640-wide stage it goes from -640 to 0.
    franja_timer = engine::make<mc_rectangle>(-w, 0.0f, w, band_height, band_colour);
    franja_timer->set_touchable(false);
    Aros_resp = engine::make<hud_aros>(zamp_game_multiplayer_ids::MULTIPLAYER);
    flights = engine::make<engine::node>();
    flights->set_touchable(false);
    powerups = engine::make<hud_multiplayer_powerups>();
    bot_pausa = engine::make<mc_boton>(w / 2 + 240, h - 70, "bot_pausa", zamp_game_single_ids::pause_game);
    Alert = engine::make<hud_alert>();
    for (const engine::node_ptr& child :
         {engine::node_ptr(top_bar), engine::node_ptr(footer_bar), engine::node_ptr(txt_local),
          engine::node_ptr(txt_oponent), engine::node_ptr(franja_timer), engine::node_ptr(Aros_resp),
          engine::node_ptr(flights), engine::node_ptr(powerups), engine::node_ptr(bot_pausa), engine::node_ptr(Alert)})
        add_child(child);
}

void hud_multiplayer::init() {
    // `Alert` is the last child made, so once it is set all the others used below exist too.
    if (!Alert) return;
    auto& d = datos();
    // The second player sees the first player's result for the whole turn.
    if (d.get_text(mc_app42_keys::localPlayer_id) == d.get_text(match_keys::player_1_id)) {
        txt_local->set_texto(count_text("You", match_keys::player_1_words));
        txt_oponent->set_texto(count_text(d.get_text(match_keys::player_2_alias), match_keys::player_2_words));
    } else {
        txt_local->set_texto(count_text("You", match_keys::player_2_words));
        txt_oponent->set_texto(count_text(d.get_text(match_keys::player_1_alias), match_keys::player_1_words));
    }
    txt_local->set_scale(1);
    // Letters still flying from the last turn are gone with it.
    flights->remove_children();
    Alert->set_hide();
    if (Alert->multipler) Alert->multipler->set_visible(false);
    // The run must end before the band is parked, because a live tween would go on writing x and
    // pull the band back into view.
    stop_time();
    franja_timer->set_x(-design_width());
    powerups->reset();
}

void hud_multiplayer::set_aros_resp() {
    if (Aros_resp) Aros_resp->set_aros_resp();
}

void hud_multiplayer::init_time() {
    if (!franja_timer) return;
    powerups->init();
    // `timer_` remembers a single run. Starting a second without ending the first would leave two
    // tweens on the same band, the older one out of reach of `stop_time`.
    stop_time();
    franja_timer->set_x(-design_width());
    const auto seconds = static_cast<float>(datos().get_real(manager_challenge_keys::match_time));
    // The callback holds only a weak reference, so a running clock neither keeps the display alive
    // nor touches it once it is gone.
    std::weak_ptr<hud_multiplayer> weak = std::static_pointer_cast<hud_multiplayer>(shared_from_this());
    // On the tween clock: a pause holds the turn's time.
    timer_ = engine::runtime::current().tweens().to(franja_timer, seconds, {{"x", 0.0f}},
                                                    {.easing = engine::ease::linear, .on_complete = [weak] {
                                                         if (auto h = weak.lock()) h->time_up();
                                                     }});
}

void hud_multiplayer::stop_time() {
    // The runtime is asked for only if it still exists, which lets this be called during shutdown.
    // With no run under way it does nothing.
    if (timer_ && engine::runtime::exists()) engine::runtime::current().tweens().kill(timer_);
    timer_ = 0;
}

// The tween has just finished, so its id is dropped first and a later `stop_time` has nothing to
// kill. The status text goes into the bag before the event, so that listeners find it there.
void hud_multiplayer::time_up() {
    timer_ = 0;
    datos().set(match_keys::info_status_game, hud_multiplayer_ids::Nice_Job);
    EventCentral::getInstance().send(ProjectEvent::CHANGE_SCREEN, hud_multiplayer_ids::fin_time_multiplayer);
}

// The count comes from `multiplayer_score`, whereas `init` reads the stored words of the two
// players. The label is shrunk to nothing and springs back, passing full size briefly before it
// settles.
void hud_multiplayer::set_points() {
    if (!txt_local) return;
    txt_local->set_texto("You: " + std::to_string(datos().get_int(match_keys::multiplayer_score)));
    txt_local->set_scale(0);
    engine::runtime::current().tweens().to(txt_local, 0.8f, {{"scale", 1.0f}}, {.easing = engine::ease::elastic_out});
}
