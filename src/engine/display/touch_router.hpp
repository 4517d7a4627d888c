#pragma once
// Turns raw touches into phases delivered to the node on which each touch began.
#include <map>

#include "engine/display/node.hpp"

namespace engine {

class touch_router {
public:
    explicit touch_router(stage& s) : stage_(s) {}

    void began(int id, float x, float y);
    void moved(int id, float x, float y);
    void ended(int id, float x, float y);
    // Held touches that did not move since the last frame report stationary.
    void frame();
    // Ends every touch as cancelled (the loop was stopped under a finger), so that no owner waits
    // on a finger that will never lift.
    void cancel_all();
    std::size_t active_count() const { return active_.size(); }

private:
    struct active_touch {
        node_ptr target;
        touch t;
        bool moved_this_frame = false;
    };
    void deliver(active_touch& a);

    stage& stage_;
    std::map<int, active_touch> active_;
};

}  // namespace engine
