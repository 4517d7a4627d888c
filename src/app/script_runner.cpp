/*
 * Turns scripted actions into touches, lifecycle calls, screen changes and screenshots. Each call
 * handles a due finger release first, then a running wait, and only then takes new actions; a tap
 * or a wait ends the call, while the other actions run back to back within it. The place in the
 * list, the wait count and the pending release carry over between calls.
 */
#include "app/script_runner.hpp"

#include <cstdio>

#include "events/EventCentral.hpp"

bool script_runner::before_frame() {
    using k = script_action::kind;
    // A tap lifts its finger one frame after it went down, as a player's does.
    if (pending_release_) {
        rt_.queue_touch(0, engine::touch_phase::ended, release_x_, release_y_);
        pending_release_ = false;
        return true;
    }
    if (wait_ > 0) {
        --wait_;
        return true;
    }
    while (next_ < script_.actions.size()) {
        // The index moves on before the action runs, so the call after a tap or a wait resumes at
        // the following action.
        const auto& a = script_.actions[next_++];
        switch (a.what) {
            case k::wait:
                if (a.frames > 0) {
                    // This call is itself the first waited frame: a wait of 3 stores 2, the next
                    // two calls count it down, and the fourth takes the next action.
                    wait_ = a.frames - 1;
                    return true;
                }
                break;
            case k::tap:
                rt_.queue_touch(0, engine::touch_phase::began, a.x, a.y);
                pending_release_ = true;
                release_x_ = a.x;
                release_y_ = a.y;
                return true;
            case k::touch_began:
                rt_.queue_touch(a.id, engine::touch_phase::began, a.x, a.y);
                break;
            case k::touch_moved:
                rt_.queue_touch(a.id, engine::touch_phase::moved, a.x, a.y);
                break;
            case k::touch_ended:
                rt_.queue_touch(a.id, engine::touch_phase::ended, a.x, a.y);
                break;
            case k::back:
                rt_.press_back();
                break;
            case k::deactivate:
                rt_.lifecycle(engine::lifecycle_event::deactivate);
                break;
            case k::activate:
                rt_.lifecycle(engine::lifecycle_event::activate);
                break;
            case k::open:
                EventCentral::getInstance().send(ProjectEvent::CHANGE_SCREEN, a.file);
                break;
            case k::screenshot:
                if (screenshot_ && !screenshot_(a.file))
                    std::fprintf(stderr, "wendrake: script line %d: screenshot not written\n", a.line);
                break;
        }
    }
    return !finished();
}
