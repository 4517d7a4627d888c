#pragma once
// The layer of a heads-up display that carries picked letters on their way to their rings: above
// the top bar, so that a letter never flies behind it.
#include <memory>
#include <utility>

#include "engine/display/node.hpp"

// Moves `ball` from the board into `layer`, at the same place on the stage, when the two spaces
// are one (the board and the display both lie on the whole stage unscaled); otherwise it stays.
// Taken by value: the ball is held here while it is between its two parents.
inline void carry_into_flight_layer(engine::node& layer, std::shared_ptr<engine::node> ball) {
    engine::node* from = ball ? ball->parent() : nullptr;
    if (!from || from == &layer) return;
    const auto a0 = from->local_to_global(0, 0), a1 = from->local_to_global(1, 1);
    const auto b0 = layer.local_to_global(0, 0), b1 = layer.local_to_global(1, 1);
    if (a0.x != b0.x || a0.y != b0.y || a1.x != b1.x || a1.y != b1.y) return;
    from->remove_child(ball);
    layer.add_child(std::move(ball));
}
