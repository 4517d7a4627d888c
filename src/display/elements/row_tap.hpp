#pragma once

#include <cmath>
#include <limits>

#include "engine/display/node.hpp"

// What a touch did to the press of a row.
enum class row_touch {
    pressed,  // a finger went down on the row
    moved,    // it moved, and the press is still a tap
    no_tap,   // it moved, and the press is no tap (any more)
    tapped,   // it was lifted, and the press was a tap
    lifted,   // it was lifted or cancelled, and the press was no tap
    other,
};

// A press on a row of a scrolling list is a tap only while the list has not scrolled and the
// finger stays within the row's tolerance of where it began; once either fails, the press is no
// tap for good, even when the finger comes back.
//
// The list tells through a bag flag: the row clears it when the finger goes down, and on every
// move sends an id on "ProjectEvent.POS_HOLDER", to which the list answers, inside the send, by
// writing into the flag whether the user is scrolling it.
//
// The finger is measured in the frame of the row's parent (the list), never in the row's own: a
// row shrinks while pressed, and its own frame would stretch every move.
class row_tap {
public:
    // The match and friend rows' tolerance.
    static constexpr float tolerance = 20;
    // A row that only the list's scrolling turns from a tap (a level button, a path item).
    static constexpr float any_distance = std::numeric_limits<float>::infinity();

    // `scrolling_key`: the list's flag; `pos_id`: what a move sends on "ProjectEvent.POS_HOLDER".
    row_tap(const char* scrolling_key, const char* pos_id, float tolerance_px = tolerance)
        : scrolling_key_(scrolling_key), pos_id_(pos_id), tolerance_(tolerance_px) {}

    // Follows one touch event of `row`.
    row_touch follow(const engine::touch_event& e, const engine::node& row);
    // Follows one touch event of a row that shows its press: shrunk to `pressed_scale`, with a
    // click, while the finger is down. True when the press ends as a tap.
    bool follow_pressed(const engine::touch_event& e, engine::node& row, float pressed_scale);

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
    const char* scrolling_key_;
    const char* pos_id_;
    float tolerance_;
    engine::point start_{};
    bool pending_ = false;
};
