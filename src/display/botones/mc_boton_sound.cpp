/*
 * Keeps two overlaid buttons in step with the stored `sonido` flag. The buttons exist only once
 * the node is on the stage; from then on either button's id arriving on CHANGE_SCREEN leads to
 * set_sound, which flips the flag and reports the change on the event bus. Joining the stage does
 * not choose the visible button, so init_sound has to run after it.
 */
#include "display/botones/mc_boton_sound.hpp"

#include "conect/mc_flurry_ids.hpp"
#include "display/botones/mc_boton_sound_ids.hpp"
#include "events/EventCentral.hpp"
#include "events/GlobalObjects.hpp"
#include "events/listen.hpp"
#include "managers/manager_shared_ids.hpp"
#include "managers/manager_sound_ids.hpp"

mc_boton_sound::mc_boton_sound(int x, int y) {
    set_position(static_cast<float>(x), static_cast<float>(y));
}

void mc_boton_sound::on_added_to_stage() {
    off_ = engine::make<mc_boton>(0.0f, 0.0f, "bot_sound_2", mc_boton_sound_ids::bot_sound_off);
    on_ = engine::make<mc_boton>(0.0f, 0.0f, "bot_sound_1", mc_boton_sound_ids::bot_sound_on);
    add_child(off_);
    add_child(on_);
    events::listen(ProjectEvent::CHANGE_SCREEN, this, [](mc_boton_sound& me, const ProjectEvent& e) {
        const std::string id = e.id_text();
        if (id == mc_boton_sound_ids::bot_sound_on || id == mc_boton_sound_ids::bot_sound_off) me.set_sound();
    });
}

void mc_boton_sound::init_sound() {
    if (!on_ || !off_) return;  // not built before it reaches the stage
    off_->set_visible(false);
    on_->set_visible(false);
    if (GlobalObjects::datos.get_bool(manager_sound_keys::sonido))
        on_->set_visible(true);
    else
        off_->set_visible(true);
}

void mc_boton_sound::set_sound() {
    if (!on_ || !off_) return;
    auto& bus = EventCentral::getInstance();
    // Hiding both first leaves each branch with one button to show, so the two never appear
    // together.
    off_->set_visible(false);
    on_->set_visible(false);
    // The flag decides, not which button sent the id.
    if (GlobalObjects::datos.get_bool(manager_sound_keys::sonido)) {
        // The flag is written before the events go out, so a handler that reads `sonido` already
        // finds the new state.
        GlobalObjects::datos.set(manager_sound_keys::sonido, false);
        off_->set_visible(true);
        bus.send(ProjectEvent::SOUNDS_ACTIONS, manager_sound_ids::music_off);
        bus.send(ProjectEvent::FLURRY, mc_flurry_ids::set_flurry, {{mc_flurry_fields::user_info, "SOUND_OFF"}});
    } else {
        GlobalObjects::datos.set(manager_sound_keys::sonido, true);
        on_->set_visible(true);
        bus.send(ProjectEvent::SOUNDS_ACTIONS, manager_sound_ids::music_menu);
        bus.send(ProjectEvent::FLURRY, mc_flurry_ids::set_flurry, {{mc_flurry_fields::user_info, "SOUND_ON"}});
    }
    // Comes after both branches, when the flag holds the value to be saved.
    bus.send(ProjectEvent::SHARED_EVENT, manager_shared_ids::save_sound);
}
