/*
 * Steps property tweens and delayed calls from one list, driven by advance. A tween reads its
 * start values from the target only when its delay is over, and takes properties from its rivals
 * at that same moment. Ending a tween just marks it dead; compact drops the marked ones, but only
 * while no advance is running, so callbacks may create and kill tweens in mid-step.
 */
#include "engine/tween/tween_engine.hpp"

#include <algorithm>

namespace engine {

tween_engine::id tween_engine::to(std::shared_ptr<tweenable> target, float duration, tween_props props,
                                  tween_options opts) {
    auto t = std::make_shared<tween>();
    t->tid = next_id_++;
    t->target = std::move(target);
    // The 0 is a placeholder until start reads the target's current value.
    for (auto& [name, value] : props) t->props.push_back({std::move(name), 0, value, true});
    t->duration = std::max(0.0f, duration);
    // Must be read before the next line moves opts away.
    t->delay = std::max(0.0f, opts.delay);
    t->opts = std::move(opts);
    tweens_.push_back(t);
    return t->tid;
}

tween_engine::id tween_engine::delayed_call(float seconds, std::function<void()> fn) {
    tween_options o;
    o.on_complete = std::move(fn);
    // With no target and no properties, the duration is simply the wait before on_complete.
    return to(nullptr, seconds, {}, std::move(o));
}

void tween_engine::kill(id tid) {
    for (auto& t : tweens_)
        if (t->tid == tid) t->dead = true;
    compact();
}

void tween_engine::kill_tweens_of(const tweenable* target) {
    // Delayed calls have a null target, so a null argument would otherwise kill them all.
    if (!target) return;
    for (auto& t : tweens_)
        if (t->target.get() == target) t->dead = true;
    compact();
}

void tween_engine::kill_all() {
    for (auto& t : tweens_) t->dead = true;
    compact();
}

void tween_engine::pause_all() {
    for (auto& t : tweens_) t->paused = true;
}

void tween_engine::resume_all() {
    for (auto& t : tweens_) t->paused = false;
}

bool tween_engine::is_tweening(const tweenable* target) const {
    return std::any_of(tweens_.begin(), tweens_.end(),
                       [&](const auto& t) { return !t->dead && t->target && t->target.get() == target; });
}

bool tween_engine::is_active(id tid) const {
    return std::any_of(tweens_.begin(), tweens_.end(), [&](const auto& t) { return !t->dead && t->tid == tid; });
}

std::size_t tween_engine::count() const {
    return static_cast<std::size_t>(
        std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return !t->dead; }));
}

void tween_engine::start(tween& t) {
    t.started = true;
    if (!t.target) return;
    // A property the target does not have is switched off, so advance never writes it.
    for (auto& p : t.props)
        if (!t.target->get_property(p.name, p.from)) p.active = false;
    // Take our properties over from every running rival of the same target.
    for (auto& other : tweens_) {
        if (other.get() == &t || other->dead || !other->started || other->target != t.target) continue;
        // A tween that had no properties to begin with would reach the end with any_left false and
        // be killed without its completion call.
        if (other->props.empty()) continue;
        bool any_left = false;
        for (auto& op : other->props) {
            if (!op.active) continue;
            for (auto& p : t.props)
                if (p.active && p.name == op.name) op.active = false;
            any_left = any_left || op.active;
        }
        if (!any_left) other->dead = true;
    }
}

void tween_engine::advance(float dt) {
    ++advancing_;
    // Tweens added by callbacks land beyond n, and compact removes nothing while advancing_ is
    // above zero, so the indexes stay valid.
    const std::size_t n = tweens_.size();
    for (std::size_t i = 0; i < n; ++i) {
        auto t = tweens_[i];  // keep it alive while its callbacks run
        if (t->dead || t->paused) continue;
        t->elapsed += dt;
        if (!t->started) {
            if (t->elapsed < t->delay) continue;
            start(*t);
        }
        // Time beyond the delay counts at once: a delay of 0.5, a duration of 1 and 0.6 elapsed
        // give 0.1.
        double raw = t->duration > 0 ? (t->elapsed - t->delay) / t->duration : 1.0;
        // Frame times in float leave a last step of a few millionths; that is the end.
        float progress = raw >= 1.0 - 1e-6 ? 1.0f : static_cast<float>(std::clamp(raw, 0.0, 1.0));
        float eased = apply_ease(t->opts.easing, progress);
        if (t->target)
            for (auto& p : t->props)
                if (p.active) t->target->set_property(p.name, p.from + (p.to - p.from) * eased);
        if (t->opts.on_update) t->opts.on_update();
        if (t->dead) continue;  // killed by its own update call
        if (progress >= 1.0f) {
            // Marked before the call, so on_complete already finds this tween inactive.
            t->dead = true;
            if (t->opts.on_complete) {
                auto done = std::move(t->opts.on_complete);
                done();
            }
        }
    }
    --advancing_;
    compact();
}

void tween_engine::compact() {
    if (advancing_ > 0) return;
    std::erase_if(tweens_, [](const auto& t) { return t->dead; });
}

}  // namespace engine
