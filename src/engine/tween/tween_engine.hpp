#pragma once
// Property tweens and delayed calls on one clock. When a tween starts (after its delay) it takes
// over the properties it animates from every running tween of the same target; a tween left with
// no property ends without its completion call; a tween still in its delay is not touched.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/tween/easing.hpp"
#include "engine/tween/tweenable.hpp"

namespace engine {

struct tween_options {
    float delay = 0;
    ease easing = ease::quad_out;
    std::function<void()> on_update;
    std::function<void()> on_complete;
};

using tween_props = std::vector<std::pair<std::string, float>>;

class tween_engine {
public:
    using id = std::uint64_t;

    // Animates the named properties of target to the given values over duration seconds.
    id to(std::shared_ptr<tweenable> target, float duration, tween_props props, tween_options opts = {});
    // Calls fn after the given seconds of this clock.
    id delayed_call(float seconds, std::function<void()> fn);

    void kill(id t);
    // Ends every tween of the target without completion calls.
    void kill_tweens_of(const tweenable* target);
    // Ends every tween and delayed call without completion calls.
    void kill_all();
    // Holds the tweens and delayed calls that exist now; those made later run.
    void pause_all();
    void resume_all();

    bool is_tweening(const tweenable* target) const;
    bool is_active(id t) const;
    std::size_t count() const;

    // Moves every running tween on by dt seconds. Tweens made during the step first move on the next.
    void advance(float dt);

private:
    struct prop {
        std::string name;
        float from = 0, to = 0;
        bool active = true;
    };
    struct tween {
        id tid = 0;
        std::shared_ptr<tweenable> target;
        std::vector<prop> props;
        float duration = 0, delay = 0;
        double elapsed = 0;  // double, so that 60 frames of 1/60 s make a whole second
        bool started = false, paused = false, dead = false;
        tween_options opts;
    };

    void start(tween& t);
    void compact();

    std::vector<std::shared_ptr<tween>> tweens_;
    id next_id_ = 1;
    int advancing_ = 0;
};

}  // namespace engine
