/*
 * Switches a badge between a plain and a raised look according to the multiplier. All parts are
 * made in the constructor, so set_texto and loop need no stage first.
 */
#include "display/elements/mc_multiplier.hpp"

#include <string>

#include "events/EventCentral.hpp"
#include "managers/manager_sound_ids.hpp"

mc_multiplier::mc_multiplier(float x, float y) {
    set_position(x, y);
    set_touchable(false);
    multiplier_bg = engine::make<mc_image>(0.0f, 0.0f, "multiplier_bg", true);
    multiplier_aro = engine::make<mc_image>(0.0f, 0.0f, "multiplier_aro", true);
    effect = engine::make<mc_effect_multipler>(0.0f, 0.0f);
    txt_multipler = engine::make<mc_texto_myriad_40>(1.0f, 0.0f);
    txt_multipler->set_txt_multipler();
    txt_multipler->set_scale(0.8f);
    add_child(multiplier_bg);
    add_child(multiplier_aro);
    add_child(effect);
    add_child(txt_multipler);
}

// The number also picks the sound: 3 shows "x3" and asks for "sfxMultiplier x3", so each value
// above 1 needs a sound of that name. A value of 1 or less is silent.
void mc_multiplier::set_texto(int n) {
    txt_multipler->set_texto("x" + std::to_string(n));
    if (n > 1) {
        multiplier_aro->set_visible(true);
        multiplier_bg->Imagen->set_color(0xFB3D02);
        effect->init();
        EventCentral::getInstance().send(ProjectEvent::SOUNDS_ACTIONS, manager_sound_ids::set_sound,
                                         {{manager_sound_fields::sound, "sfxMultiplier x" + std::to_string(n)}});
    } else {
        multiplier_aro->set_visible(false);
        multiplier_bg->Imagen->set_color(0x2FC5DE);
    }
}

// Turns the ring even while it is hidden.
void mc_multiplier::loop() {
    multiplier_aro->set_rotation(multiplier_aro->rotation() + 0.01);
}
