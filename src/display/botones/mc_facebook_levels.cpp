/*
 * Takes one node through two shapes: a tip in the middle of the screen and a small button near the
 * right edge. The first init hides the node and waits, after which first_wait_over chooses between
 * the share button and the tip; later calls go straight to settle, which picks connect or share
 * from the sign-in flag. The waits are tweens of the node just like the movements, so stop can
 * cancel a half-played sequence at any point.
 */
#include "display/botones/mc_facebook_levels.hpp"

#include "Main_ids.hpp"
#include "conect/mc_facebook_ids.hpp"
#include "engine/runtime.hpp"
#include "events/EventCentral.hpp"
#include "events/GlobalObjects.hpp"
#include "managers/manager_sound_ids.hpp"
#include "screens/zamp_levels_ids.hpp"

namespace {

engine::tween_engine& tweens() {
    return engine::runtime::current().tweens();
}

void sound(const char* name) {
    EventCentral::getInstance().send(ProjectEvent::SOUNDS_ACTIONS, manager_sound_ids::set_sound,
                                     {{manager_sound_fields::sound, name}});
}

}  // namespace

void mc_facebook_levels::on_added_to_stage() {
    // The size is read once here and the other methods place the node from it, so init has to come
    // after the node joins the stage.
    sw_ = static_cast<float>(GlobalObjects::datos.get_int(Main_keys::screenWidth));
    sh_ = static_cast<float>(GlobalObjects::datos.get_int(Main_keys::screenHeight));
    bot_facebook_levels_ini = engine::make<mc_image>(0.0f, 0.0f, "bot_facebook_levels_ini", true);
    bot_connect = engine::make<mc_boton>(0.0f, 0.0f, "bot_facebook_levels", zamp_levels_ids::connect_facebook_levels);
    bot_share = engine::make<mc_boton>(0.0f, 0.0f, "bot_facebook_levels_share", zamp_levels_ids::share_facebook_levels);
    add_child(bot_facebook_levels_ini);
    add_child(bot_connect);
    add_child(bot_share);
    settle();
}

// Every timed step of the button is a tween of the button itself, so one kill ends them all.
void mc_facebook_levels::stop() {
    tweens().kill_tweens_of(this);
}

void mc_facebook_levels::settle() {
    // Read again at each call, so a button settled after sign-in changes from connect to share.
    const bool signed_in = GlobalObjects::datos.get_bool(mc_facebook_keys::connect_facebook);
    bot_facebook_levels_ini->set_visible(false);
    bot_share->set_visible(signed_in);
    bot_connect->set_visible(!signed_in);
    set_position(sw_ - 60, 250);
    set_scale(0);
    tweens().to(shared_from_this(), 0.8f, {{"scale", 1.0f}}, {.easing = engine::ease::elastic_out});
}

void mc_facebook_levels::init() {
    // Has to precede the new tweens: a wait left from an earlier call could otherwise fire in the
    // middle of the new sequence.
    stop();
    if (!first_done_) {
        // Set before the wait ends, so a second init within the 3 s cancels the wait and goes to
        // settle without the tip.
        first_done_ = true;
        set_visible(false);
        // A 3 s wait: a tween of an unchanging property, stopped with the button's other tweens.
        auto self = shared_from_this();
        tweens().to(self, 3.0f, {{"alpha", alpha()}},
                    {.easing = engine::ease::linear, .on_complete = [this, self] { first_wait_over(); }});
        return;
    }
    set_visible(true);
    settle();
}

void mc_facebook_levels::first_wait_over() {
    set_visible(true);
    auto self = shared_from_this();
    // Checked after the wait, so a sign-in made during those 3 s counts; the share button then
    // stands at full size at once, without growing.
    if (GlobalObjects::datos.get_bool(mc_facebook_keys::connect_facebook)) {
        bot_facebook_levels_ini->set_visible(false);
        bot_connect->set_visible(false);
        bot_share->set_visible(true);
        set_position(sw_ - 60, 250);
        set_scale(1);
        return;
    }
    if (tip_shown_) {
        settle();
        return;
    }
    tip_shown_ = true;
    bot_facebook_levels_ini->set_visible(true);
    bot_connect->set_visible(false);
    bot_share->set_visible(false);
    set_position(sw_ / 2, sh_ / 2);
    set_scale(0);
    // Grows from 0.5 s to 1.5 s; flies home from 5 s; then the connect button grows there.
    tweens().to(self, 0.5f, {{"alpha", alpha()}},
                {.easing = engine::ease::linear, .on_complete = [this, self] {
                     sound("sfxWODAppear");
                     tweens().to(self, 1.0f, {{"scale", 1.0f}}, {.easing = engine::ease::elastic_out});
                 }});
    // Runs beside the tween above, not after it: the tip is full size at 1.5 s, rests until 5 s
    // and has shrunk into the corner at 5.6 s. There settle swaps the pictures at scale 0, so the
    // change is not seen.
    tweens().to(self, 5.0f, {{"rotation", rotation()}},
                {.easing = engine::ease::linear, .on_complete = [this, self] {
                     sound("sfxWODDisappear");
                     tweens().to(self, 0.6f, {{"x", sw_ - 60}, {"y", 250.0f}, {"scale", 0.0f}},
                                 {.easing = engine::ease::back_in, .on_complete = [this] { settle(); }});
                 }});
}
