/*
 * Runs a help layer that shows either a bobbing pointer or one explanation picture. init starts
 * the pointer, while show_help stops it and puts a picture in its place; help_off ends both. The
 * pointer and pictures are made when the node joins the stage, and the methods check for them, so
 * an earlier call does not fail. Callbacks hold a weak reference and test it before they touch the
 * object.
 */
#include "display/elements/mc_powerup_help.hpp"

#include "Main_ids.hpp"
#include "display/elements/mc_powerup_help_ids.hpp"
#include "engine/runtime.hpp"
#include "events/GlobalObjects.hpp"

namespace {

engine::tween_engine& tweens() {
    return engine::runtime::current().tweens();
}

}  // namespace

mc_powerup_help::mc_powerup_help(int x, int y) {
    set_position(static_cast<float>(x), static_cast<float>(y));
    set_touchable(false);
}

void mc_powerup_help::on_added_to_stage() {
    const float w = static_cast<float>(GlobalObjects::datos.get_int(Main_keys::screenWidth));
    pointer = engine::make<mc_image>(0.0f, -20.0f, "powerup_help", true);
    add_child(pointer);
    pictures[0] = engine::make<mc_image>(w / 2, 30.0f, "help_powerup_1", true);
    pictures[1] = engine::make<mc_image>(w / 2, 30.0f, "help_powerup_2", true);
    pictures[2] = engine::make<mc_image>(w / 2, 30.0f, "help_powerup_3", true);
    for (auto& p : pictures) {
        p->set_visible(false);
        add_child(p);
    }
}

void mc_powerup_help::hide_all() {
    for (auto& p : pictures)
        if (p) p->set_visible(false);
}

void mc_powerup_help::init(int x) {
    hide_all();
    set_visible(true);
    if (!pointer) return;
    // Ends the bobbing of an earlier init, which would otherwise pull at y alongside the new one.
    stop_pointer();
    pointer->set_visible(true);
    // Over the slot's middle: the slots are placed by their centres.
    pointer->set_position(static_cast<float>(x), -20.0f);
    bob_up();
}

// Each leg starts the other when it completes, so y swings between -20 and -50 once a second until
// stop_pointer kills the running leg.
void mc_powerup_help::bob_up() {
    std::weak_ptr<node> self = shared_from_this();
    tweens().to(pointer, 0.5f, {{"y", -50.0f}}, {.easing = engine::ease::sine_out, .on_complete = [this, self] {
                                                     if (!self.expired()) bob_down();
                                                 }});
}

void mc_powerup_help::bob_down() {
    std::weak_ptr<node> self = shared_from_this();
    tweens().to(pointer, 0.5f, {{"y", -20.0f}}, {.easing = engine::ease::sine_in, .on_complete = [this, self] {
                                                     if (!self.expired()) bob_up();
                                                 }});
}

void mc_powerup_help::stop_pointer() {
    if (pointer) tweens().kill_tweens_of(pointer.get());
}

void mc_powerup_help::show_help(int n) {
    // The range test is needed besides shown, which answers false for 0 or 4 and would let them
    // through as an index. A refused call changes nothing, so a bobbing pointer carries on.
    if (n < 1 || n > 3 || shown(n)) return;
    shown_[static_cast<std::size_t>(n - 1)] = true;
    hide_all();
    set_visible(true);
    stop_pointer();
    if (pointer) pointer->set_visible(false);
    auto& pic = pictures[static_cast<std::size_t>(n - 1)];
    if (pic) {
        pic->set_visible(true);
        // Starts clear and 30 px above its resting place, then fades in as it drops.
        pic->set_alpha(0);
        pic->set_y(0);
        tweens().to(pic, 0.3f, {{"y", 30.0f}, {"alpha", 1.0f}}, {.easing = engine::ease::sine_in});
    }
    std::weak_ptr<node> self = shared_from_this();
    // The two waits follow one another, 3 s and then 1 s.
    tweens().delayed_call(3.0f, [this, self] {
        if (self.expired()) return;
        tweens().delayed_call(1.0f, [this, self] {
            if (self.expired()) return;
            hide_all();
            set_visible(false);
            // The saved flag is cleared only when the third picture's time is up, whatever order
            // they came in.
            if (shown_[0] && shown_[1] && shown_[2])
                GlobalObjects::datos.set(mc_powerup_help_keys::show_powerup_help, false);
        });
    });
}

// Leaves shown_ as it is, so a picture cut short counts as shown.
void mc_powerup_help::help_off() {
    hide_all();
    set_visible(false);
    stop_pointer();
}
