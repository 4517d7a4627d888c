#pragma once

#include <cmath>

#include "engine/display/geometry.hpp"

// A press on a row of a scrolling list is a tap only while the finger stays within 20 px of where
// it began and the list has not scrolled; once it leaves, the press is no tap for good, even when
// the finger comes back.
class row_tap {
public:
    static constexpr float tolerance = 20;

    void begin(engine::point at) {
        start_ = at;
        pending_ = true;
    }
    // True when the press is no tap any more.
    bool move(engine::point at, bool list_scrolling) {
        if (list_scrolling || std::fabs(at.x - start_.x) > tolerance || std::fabs(at.y - start_.y) > tolerance)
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
    engine::point start_{};
    bool pending_ = false;
};
