/*
 * Runs the tutorial intro as a chain of timed steps and then follows the pager frame by frame.
 * init resets the pieces and animates the logo, whose second tween ends in ring_step; the ring's
 * growth ends in pages_step, which reveals the pager and the dots. on_frame turns the ring and
 * moves the marker while the ring is visible. on_added_to_stage has to come first, as it creates
 * the parts.
 */
#include "screens/zamp_tutorial.hpp"

#include "Main_ids.hpp"
#include "conect/mc_flurry_ids.hpp"
#include "display/shown_on_stage.hpp"
#include "engine/runtime.hpp"
#include "events/EventCentral.hpp"
#include "events/GlobalObjects.hpp"
#include "managers/manager_shared_ids.hpp"
#include "screens/zamp_tutorial_ids.hpp"

namespace {
// Offsets from the indicator's centre, one for each of the pages 0 to 3; the marker uses the same
// table, so it lands exactly on a dot.
constexpr float dot_x[4] = {-75, -25, 25, 75};
}  // namespace

void zamp_tutorial::on_added_to_stage() {
    const auto& d = GlobalObjects::datos;
    const auto sw = static_cast<float>(d.get_real(Main_keys::screenWidth, 654));
    const auto sh = static_cast<float>(d.get_real(Main_keys::screenHeight, 1163));
    big_ring = engine::make<mc_image>(sw / 2, sh / 2, "tuto_big_aro", true);
    add_child(big_ring);
    indicator = engine::make<engine::node>();
    indicator->set_position(sw / 2, sh - 100);
    for (float x : dot_x) indicator->add_child(engine::make<mc_image>(x, 0.0f, "tuto_dot_1", true));
    marker = engine::make<mc_image>(dot_x[0], 0.0f, "tuto_dot_2", true);
    indicator->add_child(marker);
    add_child(indicator);
    logo = engine::make<mc_logo>(sw / 2, sh / 2);
    add_child(logo);
    pager = engine::make<menu_tutorial>();
    add_child(pager);
    std::weak_ptr<node> self = shared_from_this();
    // The listener runs on every frame, also while the tutorial is hidden, so on_frame itself
    // decides whether there is work.
    engine::runtime::current().add_frame_listener([this, self](float) {
        if (!self.expired()) on_frame();
    });
}

void zamp_tutorial::init() {
    if (!pager) return;
    auto& tw = engine::runtime::current().tweens();
    // A reopening mid-intro starts over rather than finishing the old timeline.
    for (const engine::tweenable* n :
         {static_cast<engine::tweenable*>(logo.get()), static_cast<engine::tweenable*>(big_ring.get()),
          static_cast<engine::tweenable*>(pager.get())})
        tw.kill_tweens_of(n);
    set_visible(true);
    logo->set_visible(true);
    pager->set_visible(false);
    // Hiding the ring also pauses on_frame, which returns early until ring_step shows it again.
    big_ring->set_visible(false);
    indicator->set_visible(false);
    logo->init();
    logo->set_alpha(0);
    logo->set_scale(0.2f);
    // Both logo tweens are queued now and told apart by their delays: the logo grows from 0.1 to
    // 1.1 seconds, rests, and leaves from 3.0 to 3.5 seconds.
    tw.to(logo, 1.0f, {{"scale", 1.0f}, {"alpha", 1.0f}}, {.delay = 0.1f, .easing = engine::ease::expo_in});
    std::weak_ptr<node> self = shared_from_this();
    tw.to(logo, 0.5f, {{"scale", 2.0f}, {"alpha", 0.0f}},
          {.delay = 3.0f, .easing = engine::ease::back_in, .on_complete = [this, self] {
               if (!self.expired()) ring_step();
           }});
    auto& datos = GlobalObjects::datos;
    auto& bus = EventCentral::getInstance();
    // Decided before the flag is set: the first opening in the player's history logs nothing.
    if (datos.get_bool(zamp_tutorial_keys::start_tutorial))
        bus.send(ProjectEvent::FLURRY, mc_flurry_ids::set_flurry, {{mc_flurry_fields::user_info, "SHOW_TUTORIAL"}});
    datos.set(zamp_tutorial_keys::start_tutorial, true);
    bus.send(ProjectEvent::SHARED_EVENT, manager_shared_ids::save_startutorial);
}

void zamp_tutorial::ring_step() {
    logo->set_visible(false);
    big_ring->set_visible(true);
    big_ring->set_scale(0);
    std::weak_ptr<node> self = shared_from_this();
    engine::runtime::current().tweens().to(big_ring, 1.0f, {{"scale", 1.0f}},
                                           {.easing = engine::ease::expo_out, .on_complete = [this, self] {
                                                if (!self.expired()) pages_step();
                                            }});
}

void zamp_tutorial::pages_step() {
    indicator->set_visible(true);
    pager->set_visible(true);
    pager->set_alpha(0);
    // Scrolling is stopped before the position is reset, or a glide left from the last visit could
    // carry the pager off the first page.
    pager->stop_scrolling();
    pager->set_horizontal_scroll_position(0);
    marker->set_x(dot_x[0]);
    engine::runtime::current().tweens().to(pager, 1.0f, {{"alpha", 1.0f}});
}

void zamp_tutorial::on_frame() {
    if (!big_ring || !big_ring->visible() || !shown_on_stage(*this)) return;
    big_ring->set_rotation(big_ring->rotation() + 0.002);
    const float page_w = pager->viewport_width();
    const float h = pager->horizontal_scroll_position();
    // The cast drops the fraction: with pages 654 wide, a position of 1000 is still page 1. A pull
    // to -300 gives page 0, so the first dot stays marked.
    const int page = static_cast<int>(h / page_w);
    // An overshoot can give page 4, which has no entry in dot_x.
    if (page >= 0 && page <= 3) marker->set_x(dot_x[page]);
    // Past the play page: bring it back, once per overshoot, and never against the finger.
    if (h > 3 * page_w && !pager->is_dragging() && !pager->is_scrolling()) pager->scroll_to_page(3, 0, 0.3f);
}
