/*
 * Turns the touch events of a list row into a verdict on whether the press was a tap. follow
 * drives the press state through begin, move, end and cancel, and follow_pressed adds the row's
 * scale and click on top.
 */
#include "display/elements/row_tap.hpp"

#include "events/EventCentral.hpp"
#include "events/GlobalObjects.hpp"
#include "managers/manager_sound_ids.hpp"

row_touch row_tap::follow(const engine::touch_event& e, const engine::node& row) {
    auto& datos = GlobalObjects::datos;
    const engine::point at = finger(e, row);
    switch (e.t.phase) {
        case engine::touch_phase::began:
            datos.set(scrolling_key_, false);
            begin(at);
            return row_touch::pressed;
        case engine::touch_phase::moved:
            // The send must come before the flag is read, or the test below would use the answer
            // to an earlier move.
            EventCentral::getInstance().send(ProjectEvent::POS_HOLDER, pos_id_);
            // With a tolerance of 20, a finger 20 away still taps and one 21 away does not.
            return move(at, datos.get_bool(scrolling_key_)) ? row_touch::no_tap : row_touch::moved;
        case engine::touch_phase::ended:
            return end() ? row_touch::tapped : row_touch::lifted;
        case engine::touch_phase::cancelled:
            cancel();
            return row_touch::lifted;
        default:
            return row_touch::other;
    }
}

bool row_tap::follow_pressed(const engine::touch_event& e, engine::node& row, float pressed_scale) {
    switch (follow(e, row)) {
        case row_touch::pressed:
            row.set_scale(pressed_scale);
            EventCentral::getInstance().send(ProjectEvent::SOUNDS_ACTIONS, manager_sound_ids::click);
            return false;
        case row_touch::no_tap:
        case row_touch::lifted:
            row.set_scale(1);
            return false;
        // The scale is restored before true is returned, so the caller acts on a full-size row.
        case row_touch::tapped:
            row.set_scale(1);
            return true;
        default:
            return false;
    }
}
