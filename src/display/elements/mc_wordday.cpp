/*
 * Plays the splash as three tweens started together by init, which needs the pictures made when
 * the node joins the stage. The node pops in from 0.5 to 1.5 s, rests, then shrinks into the
 * corner from 3.0 to 3.6 s and hides itself. The background's turn runs for 4 s, so it outlasts
 * the flight.
 */
#include "display/elements/mc_wordday.hpp"

#include "Main_ids.hpp"
#include "display/elements/mc_wordday_ids.hpp"
#include "display/huds/hud_single_ids.hpp"
#include "display/timeline.hpp"
#include "engine/runtime.hpp"
#include "events/EventCentral.hpp"
#include "events/GlobalObjects.hpp"

using timeline::on_start;
using timeline::sound;

mc_wordday::mc_wordday() {
    set_touchable(false);
    set_visible(false);
}

void mc_wordday::on_added_to_stage() {
    txt_wordday_bg = engine::make<mc_image>(0.0f, 0.0f, "txt_wordday_bg", true);
    txt_wordday = engine::make<mc_image>(0.0f, 0.0f, "txt_wordday", true);
    add_child(txt_wordday_bg);
    add_child(txt_wordday);
}

void mc_wordday::init() {
    auto& tw = engine::runtime::current().tweens();
    tw.kill_tweens_of(this);  // its own, not its background's
    auto& d = GlobalObjects::datos;
    // A call made when the word is already played returns before display_tip is used up.
    if (d.get_bool(hud_single_keys::word_day_played) || !display_tip) return;
    display_tip = false;
    const float w = static_cast<float>(d.get_int(Main_keys::screenWidth)),
                h = static_cast<float>(d.get_int(Main_keys::screenHeight));
    set_visible(true);
    set_position(w / 2, h / 2);
    // Scale 0 keeps the node unseen through the half-second delay, although it is already visible.
    set_scale(0);
    txt_wordday_bg->set_rotation(0);
    auto self = shared_from_this();
    tw.to(self, 1.0f, {{"scale", 1.0f}},
          {.delay = 0.5f, .easing = engine::ease::elastic_out, .on_update = on_start([] { sound("sfxWODAppear"); })});
    tw.to(self, 0.6f, {{"x", w - 50}, {"y", 50.0f}, {"scale", 0.0f}},
          {.delay = 3.0f,
           .easing = engine::ease::back_in,
           .on_update = on_start([] { sound("sfxWODDisappear"); }),
           .on_complete = [this] { set_visible(false); }});
    tw.to(txt_wordday_bg, 4.0f, {{"rotation", 1.0f}}, {.easing = engine::ease::linear});
    d.set(mc_wordday_keys::show_worday, false);
}
