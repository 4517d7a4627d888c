/*
 * Plays a fixed 2.2 s sequence on two centred pictures that the constructor leaves hidden.
 * `set_samecolor` starts all the tweens at once and staggers them by their delays, so the first
 * picture leaves before the second appears. The end of the last tween hides everything and sends
 * the event that brings the answer row back.
 */
#include "display/elements/mc_hidden.hpp"

#include "Main_ids.hpp"
#include "display/huds/hud_single_ids.hpp"
#include "engine/runtime.hpp"
#include "events/EventCentral.hpp"
#include "events/GlobalObjects.hpp"
#include "managers/manager_sound_ids.hpp"

mc_hidden::mc_hidden() {
    set_touchable(false);
    const auto w = static_cast<float>(GlobalObjects::datos.get_real(Main_keys::screenWidth));
    txt_hiden_1_a = engine::make<mc_image>(w / 2, 100.0f, "txt_hiden_1_a", true);
    txt_hiden_1_b = engine::make<mc_image>(w / 2, 100.0f, "txt_hiden_1_b", true);
    add_child(txt_hiden_1_a);
    add_child(txt_hiden_1_b);
    txt_hiden_1_a->set_visible(false);
    txt_hiden_1_b->set_visible(false);
}

void mc_hidden::set_samecolor() {
    auto& bus = EventCentral::getInstance();
    const auto w = static_cast<float>(GlobalObjects::datos.get_real(Main_keys::screenWidth));
    txt_hiden_1_a->set_visible(false);
    txt_hiden_1_b->set_visible(false);
    set_visible(true);
    txt_hiden_1_a->set_visible(true);
    txt_hiden_1_b->set_visible(true);
    bus.send(ProjectEvent::SOUNDS_ACTIONS, manager_sound_ids::set_sound,
             {{manager_sound_fields::sound, "sfxWODAppear"}});

    auto& tw = engine::runtime::current().tweens();
    txt_hiden_1_a->set_scale(0);
    tw.to(txt_hiden_1_a, 0.4f, {{"scale", 1.0f}}, {.easing = engine::ease::back_out});
    // Starts 0.1 s after the pop-in ends and is over at 0.9 s, before the second picture fades in
    // at 1.0 s.
    tw.to(txt_hiden_1_a, 0.4f, {{"scale", 0.0f}}, {.delay = 0.5f, .easing = engine::ease::back_in});

    txt_hiden_1_b->set_scale(0);
    txt_hiden_1_b->set_alpha(0);
    txt_hiden_1_b->set_position(w / 2, 130);
    tw.to(txt_hiden_1_b, 0.3f, {{"scale", 1.0f}, {"alpha", 1.0f}}, {.delay = 1.0f});
    tw.to(txt_hiden_1_b, 0.5f, {{"y", 90.0f}}, {.delay = 1.0f});
    std::weak_ptr<node> self = shared_from_this();
    // Waits until the rise has ended at 1.5 s, then shrinks towards the right edge from 1.8 s to
    // 2.2 s; on a 640 wide screen x goes from 320 to 600.
    tw.to(txt_hiden_1_b, 0.4f, {{"x", w - 40}, {"y", 220.0f}, {"scale", 0.0f}},
          {.delay = 1.8f, .easing = engine::ease::sine_in, .on_complete = [this, self] {
               // Tested first because `this` is a plain pointer here and does not keep the banner
               // alive.
               if (self.expired()) return;
               txt_hiden_1_a->set_visible(false);
               txt_hiden_1_b->set_visible(false);
               set_visible(false);
               auto& b = EventCentral::getInstance();
               b.send(ProjectEvent::CHANGE_SCREEN, hud_single_ids::show_aros);
               b.send(ProjectEvent::SOUNDS_ACTIONS, manager_sound_ids::set_sound,
                      {{manager_sound_fields::sound, "sfxWODDisappear"}});
           }});
}
