#pragma once
// The set-up of a challenge turn and of each word of it: the turn's time and letter count, the
// turn state, the ring row for the letter count, the board's fixed mode and the target word. It
// keeps nothing: everything it decides goes into the data bag.
#include <cstdint>

#include "engine/display/node.hpp"

class manager_challenge : public engine::node {
public:
    // The settings a turn can be played on; anything else plays on the fallbacks.
    static constexpr std::int64_t fallback_time = 60;
    static constexpr std::int64_t fallback_letters = 3;
    static bool valid_time(std::int64_t seconds) { return seconds == 60 || seconds == 90 || seconds == 120; }
    static bool valid_letters(std::int64_t letters) { return letters >= 3 && letters <= 6; }
    // Balls launched at once.
    static constexpr int balls = 30;

    // Once per turn, before `set_count_letters`: turn state, rejection texts, time and letter count.
    void init_level();
    // For every word: word state, ring row, fixed mode, a new target word and its letters.
    void set_count_letters();
};
