#pragma once

#include <cmath>
#include <limits>

#include "engine/display/node.hpp"

// A press on a row of a scrolling list is a tap only while the list has not scrolled and the
// finger stays within the row's tolerance of where it began; once either fails, the press is no
// tap for good, even when the finger comes back.
//
// The finger is measured in the frame of the row's parent (the list), never in the row's own: a
// row shrinks while pressed, and its own frame would stretch every move.
class row_tap {
public:
    // The match and friend rows' tolerance.
    static constexpr float tolerance = 20;
    // A row that only the list's scrolling turns from a tap (a level button, a path item).
    static constexpr float any_distance = std::numeric_limits<float>::infinity();

    explicit row_tap(float tolerance_px = tolerance) : tolerance_(tolerance_px) {}

    // Where the finger of `e` stands in the frame the tap is measured in.
    static engine::point finger(const engine::touch_event& e, const engine::node& row) {
        return e.location_in(row.parent() ? *row.parent() : row);
    }

    void begin(engine::point at) {
        start_ = at;
        pending_ = true;
    }
    // True when the press is no tap any more.
    bool move(engine::point at, bool list_scrolling) {
        if (list_scrolling || std::fabs(at.x - start_.x) > tolerance_ || std::fabs(at.y - start_.y) > tolerance_)
            pending_ = false;
        return !pending_;
    }
    // True when the press that ends was a tap.
    bool end() {
        const bool tap = pending_;
        pending_ = false;
        return tap;
    }
    void cancel() { pending_ = false; }
    bool pending() const { return pending_; }

private:
    float tolerance_;
    engine::point start_{};
    bool pending_ = false;
};
