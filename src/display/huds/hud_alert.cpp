/*
 * Turns each word verdict into score, streak and animation, with all counters kept in the global
 * bag and not in the node. `on_added_to_stage` builds the child nodes, so the banner and message
 * box can show only after that. `good` raises the streak, multiplies the word's points, adds them
 * to the level score and only then raises the multiplier; `bad` resets both counters and slides
 * the reason in and out. `show_multiplier` is a separate call that redraws the badge from the bag.
 */
#include "display/huds/hud_alert.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "Main_ids.hpp"
#include "display/huds/hud_alert_ids.hpp"
#include "display/keyboard/mc_submit_word_ids.hpp"
#include "engine/runtime.hpp"
#include "events/EventCentral.hpp"
#include "events/GlobalObjects.hpp"
#include "managers/manager_levels_ids.hpp"
#include "managers/manager_sound_ids.hpp"

void hud_alert::on_added_to_stage() {
    auto& d = GlobalObjects::datos;
    const auto w = static_cast<float>(d.get_real(Main_keys::screenWidth));
    const auto h = static_cast<float>(d.get_real(Main_keys::screenHeight));
    set_touchable(false);
    inrow = engine::make<mc_inrow>(w / 2, h / 2);
    stars = engine::make<mc_effect_won>(w / 2, h / 2);
    d.set(hud_alert_keys::multiplier, 1);
    multipler = engine::make<mc_multiplier>(w - 30, 30.0f);
    multipler->set_texto(1);
    box_alert = engine::make<mc_boxalert>(0.0f, 0.0f);
    add_child(inrow);
    add_child(stars);
    add_child(multipler);
    add_child(box_alert);
    set_hide();
}

void hud_alert::set_hide() {
    // `box_alert` is created after `inrow`, so this one test covers both nodes before the stage
    // set-up has run.
    if (!box_alert) return;
    box_alert->set_visible(false);
    inrow->set_visible(false);
}

namespace {

std::int64_t capped_product(std::int64_t a, std::int64_t b) {
    std::int64_t out = 0;
    const bool over = __builtin_mul_overflow(a, b, &out);
    // When the product does not fit, `out` holds a wrapped value, so the sign is taken from the
    // factors; the clamp then also limits products that fit but lie beyond the ceiling.
    if (over) out = (a < 0) != (b < 0) ? -hud_alert::word_points_most : hud_alert::word_points_most;
    return std::clamp(out, -hud_alert::word_points_most, hud_alert::word_points_most);
}

std::int64_t capped_sum(std::int64_t a, std::int64_t b) {
    std::int64_t out = 0;
    if (!__builtin_add_overflow(a, b, &out)) return out;
    // A sum can overflow only when both terms have the same sign, so the sign of `a` tells which
    // end to stop at.
    return a < 0 ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
}

}  // namespace

void hud_alert::good() {
    auto& d = GlobalObjects::datos;
    const auto rowns = d.get_int(hud_alert_keys::rowns) + 1;
    d.set(hud_alert_keys::rowns, rowns);
    d.set(hud_alert_keys::soundres, 1);
    const auto multiplier = d.get_int(hud_alert_keys::multiplier, 1);
    // Uses the multiplier as it stood before this word. Counting from a reset, the second word
    // raises it to 2, the third scores times 2, the fourth times 3, and from the eleventh on times
    // 10.
    if (rowns > 2)
        d.set(manager_levels_keys::word_points,
              capped_product(d.get_int(manager_levels_keys::word_points), multiplier));
    if (rowns > 2 && inrow) {
        inrow->set_row(static_cast<int>(rowns));
        inrow->set_visible(true);
        inrow->set_alpha(1);
        inrow->set_scale(0);
        auto& tw = engine::runtime::current().tweens();
        tw.to(inrow, 0.4f, {{"scale", 1.0f}}, {.easing = engine::ease::back_out});
        // The callback holds a bare `this`, so the weak pointer tells it whether the node still
        // exists when the tween ends.
        std::weak_ptr<node> self = shared_from_this();
        tw.to(inrow, 0.3f, {{"scale", 3.0f}, {"alpha", 0.0f}},
              {.delay = 1.0f, .easing = engine::ease::back_in, .on_complete = [this, self] {
                   if (!self.expired()) set_hide();
               }});
        stars->init();
    }
    // Reads `word_points` again from the bag, because the multiplied value was stored there above.
    d.set(manager_levels_keys::level_score,
          capped_sum(d.get_int(manager_levels_keys::level_score), d.get_int(manager_levels_keys::word_points)));
    if (rowns > 1) d.set(hud_alert_keys::multiplier, std::min<std::int64_t>(multiplier + 1, 10));
    EventCentral::getInstance().send(ProjectEvent::SOUNDS_ACTIONS, manager_sound_ids::correct_word);
}

void hud_alert::bad() {
    auto& d = GlobalObjects::datos;
    d.set(hud_alert_keys::soundres, 2);
    d.set(hud_alert_keys::rowns, 0);
    d.set(hud_alert_keys::multiplier, 1);
    if (!box_alert) return;
    const auto id = d.get_int(mc_submit_word_keys::bad_id);
    // A negative id means there is no reason to show and leaves the text blank; otherwise the id
    // is the index into `bad_message`.
    box_alert->txt_level->set_texto(
        id < 0 ? "" : d.get(manager_levels_keys::bad_message).at(static_cast<std::size_t>(id)).as_text());
    box_alert->set_visible(true);
    box_alert->set_y(-60);
    auto& tw = engine::runtime::current().tweens();
    tw.to(box_alert, 0.4f, {{"y", -1.0f}}, {.easing = engine::ease::expo_out, .on_complete = [] {
                                                EventCentral::getInstance().send(ProjectEvent::SOUNDS_ACTIONS,
                                                                                 manager_sound_ids::bad_word);
                                            }});
    std::weak_ptr<node> self = shared_from_this();
    // The delay keeps the two tweens on `y` apart: the box is in place after 0.4 seconds, rests
    // for 0.6 and then slides back up.
    tw.to(box_alert, 0.4f, {{"y", -60.0f}},
          {.delay = 1.0f, .easing = engine::ease::expo_in, .on_complete = [this, self] {
               if (!self.expired()) set_hide();
           }});
}

void hud_alert::show_multiplier() {
    if (!multipler) return;
    multipler->set_texto(static_cast<int>(GlobalObjects::datos.get_int(hud_alert_keys::multiplier, 1)));
    multipler->set_scale(0);
    engine::runtime::current().tweens().to(multipler, 1.2f, {{"scale", 1.0f}}, {.easing = engine::ease::elastic_out});
}
