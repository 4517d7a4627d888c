#pragma once
// What a picked letter says, written once for the three things a finger can pick: the ball of the
// single-player board, the ball of the challenge board and the tile of the alphabet board. At the
// pick: one letter more in the row, the screen handed the letter ("add"), the thing taken off its
// board, the word's points (balls only), the click and the burst where it was. At the arrival: the
// letter into its ring, the ball's picture dropped by its board, the thing itself gone, the arrival
// counted and the word checked.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/value.hpp"

namespace letter_pick {

enum class kind { single_ball, challenge_ball, alphabet_tile };

struct picked {
    kind of;
    int id;
    const std::string& letter;
    std::uint32_t colour;
    // The letter's value; an alphabet tile has none.
    int points;
    // The ball or tile itself, for the handlers that match it.
    engine::value self;
};

// Sent when a finger takes it at (x, y).
void send_pick(const picked& p, float x, float y);
// Sent when it lands in ring `ring`; `leave` removes what is left of it to see, before the arrival
// is counted.
void send_arrival(const picked& p, int ring, const std::function<void()>& leave);

}  // namespace letter_pick
