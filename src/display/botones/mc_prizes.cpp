/*
 * Plays a one-time entrance with a picture, then puts a button in its place. The first init queues
 * the picture's growth and its flight to the corner, whose end calls button_step; later calls go
 * there directly. Picture and button are children of the same node, so the node's tweens carry
 * whichever is visible.
 */
#include "display/botones/mc_prizes.hpp"

#include "Main_ids.hpp"
#include "app_stage_wendrake_ids.hpp"
#include "display/timeline.hpp"
#include "engine/runtime.hpp"
#include "events/EventCentral.hpp"
#include "events/GlobalObjects.hpp"

using timeline::on_start;
using timeline::sound;

void mc_prizes::on_added_to_stage() {
    bot_bonus = engine::make<mc_image>(0.0f, 0.0f, "bot_bonus", true);
    bot_bonus->set_touchable(false);
    bot_bonus_2 = engine::make<mc_boton>(0.0f, 0.0f, "bot_bonus_2", app_stage_wendrake_ids::open_prizes);
    add_child(bot_bonus);
    add_child(bot_bonus_2);
    bot_bonus->set_visible(false);
    bot_bonus_2->set_visible(false);
}

void mc_prizes::init() {
    auto& tw = engine::runtime::current().tweens();
    // Also drops a pending flight, so a second init during the entrance skips the rest of it.
    tw.kill_tweens_of(this);
    if (first_shown_) {
        button_step();
        return;
    }
    first_shown_ = true;
    auto& d = GlobalObjects::datos;
    bot_bonus->set_visible(true);
    bot_bonus_2->set_visible(false);
    set_position(static_cast<float>(d.get_int(Main_keys::screenWidth)) / 2,
                 static_cast<float>(d.get_int(Main_keys::screenHeight)) / 2);
    set_scale(0);
    auto self = shared_from_this();
    tw.to(self, 1.0f, {{"scale", 1.0f}},
          {.delay = 0.5f, .easing = engine::ease::elastic_out, .on_update = on_start([] { sound("sfxWODAppear"); })});
    // Both delays count from now: growth runs from 0.5 s to 1.5 s and this flight from 3 s to 3.6
    // s, so they never compete for the scale.
    tw.to(self, 0.6f, {{"x", corner_x}, {"y", corner_y}, {"scale", 0.0f}},
          {.delay = 3.0f,
           .easing = engine::ease::back_in,
           .on_update = on_start([] { sound("sfxWODDisappear"); }),
           .on_complete = [this] { button_step(); }});
}

void mc_prizes::button_step() {
    bot_bonus->set_visible(false);
    bot_bonus_2->set_visible(true);
    set_scale(0);
    // The position is tweened too because an entrance cut short leaves the node away from its
    // corner.
    engine::runtime::current().tweens().to(shared_from_this(), 0.8f,
                                           {{"scale", 1.0f}, {"x", corner_x}, {"y", corner_y}},
                                           {.easing = engine::ease::elastic_out});
}
