#pragma once
// Small pieces of the tween timelines that the map's animated buttons play.
#include <functional>
#include <memory>

#include "events/EventCentral.hpp"
#include "managers/manager_sound_ids.hpp"

namespace timeline {

// Runs fn at a tween's first step: the moment it starts, after its delay.
inline std::function<void()> on_start(std::function<void()> fn) {
    auto done = std::make_shared<bool>(false);
    return [done, fn = std::move(fn)] {
        if (*done) return;
        *done = true;
        fn();
    };
}

// Plays one packaged sound by name.
inline void sound(const char* name) {
    EventCentral::getInstance().send(ProjectEvent::SOUNDS_ACTIONS, manager_sound_ids::set_sound,
                                     {{manager_sound_fields::sound, name}});
}

}  // namespace timeline
