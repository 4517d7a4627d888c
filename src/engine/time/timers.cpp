/*
 * Holds pending callbacks in a flat list and, on each fire_due call, runs them from a copy of the
 * due entries, looking every one up again by id so that handlers may add or cancel timers
 * meanwhile.
 */
#include "engine/time/timers.hpp"

#include <algorithm>

namespace engine {

timers::id timers::add(std::int64_t ms, int repeat, std::function<void()> fn) {
    ms = std::max<std::int64_t>(ms, 0);
    entries_.push_back({next_id_, clock_.now_ms() + ms, ms, repeat, std::move(fn)});
    return next_id_++;
}

void timers::cancel(id t) {
    std::erase_if(entries_, [&](const entry& e) { return e.tid == t; });
}

bool timers::is_active(id t) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const entry& e) { return e.tid == t; });
}

void timers::fire_due() {
    const std::int64_t now = clock_.now_ms();
    std::vector<entry> due;
    for (auto& e : entries_)
        if (e.due <= now) due.push_back(e);
    std::stable_sort(due.begin(), due.end(), [](const entry& a, const entry& b) { return a.due < b.due; });
    for (auto& d : due) {
        // A handler may have cancelled a timer that was due.
        auto it = std::find_if(entries_.begin(), entries_.end(), [&](const entry& e) { return e.tid == d.tid; });
        if (it == entries_.end()) continue;
        bool last = it->remaining == 1;
        if (last) {
            entries_.erase(it);
        } else {
            // Zero, the endless count, is never touched; a count of 3 goes to 2, then 1, and the
            // third firing erases the entry.
            if (it->remaining > 1) --it->remaining;
            // A late frame does not make a repeating timer fire in a burst.
            it->due = std::max(it->due + std::max<std::int64_t>(it->interval, 1), now + 1);
        }
        // Runs last because a handler may change entries_, after which `it` is no longer valid.
        d.fn();
    }
}

}  // namespace engine
