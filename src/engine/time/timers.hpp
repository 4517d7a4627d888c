#pragma once
// One-shot and repeating timers on the wall clock, fired by the frame loop.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/time/clock.hpp"

namespace engine {

class timers {
public:
    using id = std::uint64_t;
    explicit timers(const wall_clock& clock) : clock_(clock) {}

    id after(std::int64_t ms, std::function<void()> fn) { return add(ms, 1, std::move(fn)); }
    // Fires every `ms`; repeat_count 0 repeats for ever.
    id every(std::int64_t ms, std::function<void()> fn, int repeat_count = 0) {
        return add(ms, repeat_count, std::move(fn));
    }
    void cancel(id t);
    bool is_active(id t) const;
    std::size_t count() const { return entries_.size(); }

    // Fires every timer that is due, each at most once per call, in order of due time.
    void fire_due();

private:
    struct entry {
        id tid;
        std::int64_t due, interval;
        int remaining;  // 0: for ever
        std::function<void()> fn;
    };
    id add(std::int64_t ms, int repeat, std::function<void()> fn);

    const wall_clock& clock_;
    std::vector<entry> entries_;
    id next_id_ = 1;
};

}  // namespace engine
