/*
 * Binds each touch id to the node it first hit and sends that node the later phases, wherever the
 * touch goes. Listeners may call back into the router, so the map is not being walked while events
 * go out.
 */
#include "engine/display/touch_router.hpp"

namespace engine {

void touch_router::deliver(active_touch& a) {
    touch_event e;
    e.t = a.t;
    e.target = a.target.get();
    a.target->dispatch_touch(e);
}

void touch_router::began(int id, float x, float y) {
    node* hit = stage_.hit_test(x, y);
    if (!hit) return;
    active_touch a{hit->shared_from_this(), touch{id, touch_phase::began, x, y, x, y}, true};
    auto& slot = active_[id] = a;
    // Holds the node through the dispatch even if a listener ends this touch and erases the slot.
    auto keep = slot.target;
    deliver(slot);
}

void touch_router::moved(int id, float x, float y) {
    auto it = active_.find(id);
    if (it == active_.end()) return;
    auto& a = it->second;
    a.t.previous_x = a.t.global_x;
    a.t.previous_y = a.t.global_y;
    a.t.global_x = x;
    a.t.global_y = y;
    a.t.phase = touch_phase::moved;
    a.moved_this_frame = true;
    auto copy = a;  // a listener may start or end other touches
    deliver(copy);
}

void touch_router::ended(int id, float x, float y) {
    auto it = active_.find(id);
    if (it == active_.end()) return;
    auto a = std::move(it->second);
    // Removed before delivery, so a listener can begin a new touch with the same id.
    active_.erase(it);
    a.t.previous_x = a.t.global_x;
    a.t.previous_y = a.t.global_y;
    a.t.global_x = x;
    a.t.global_y = y;
    a.t.phase = touch_phase::ended;
    deliver(a);
}

void touch_router::cancel_all() {
    // Taken out first: a listener may begin or end touches while it hears its cancel.
    std::map<int, active_touch> gone;
    gone.swap(active_);
    for (auto& [id, a] : gone) {
        a.t.previous_x = a.t.global_x;
        a.t.previous_y = a.t.global_y;
        a.t.phase = touch_phase::cancelled;
        deliver(a);
    }
}

void touch_router::frame() {
    std::vector<active_touch> still;
    for (auto& [id, a] : active_) {
        // A new touch starts with the flag set, so it is first reported stationary in the frame
        // after the one it began in.
        if (!a.moved_this_frame) {
            a.t.phase = touch_phase::stationary;
            a.t.previous_x = a.t.global_x;
            a.t.previous_y = a.t.global_y;
            still.push_back(a);
        }
        a.moved_this_frame = false;
    }
    for (auto& a : still) deliver(a);
}

}  // namespace engine
