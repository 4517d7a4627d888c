#pragma once
// The numbers that make each single-player level what it is: per path and level the ball count,
// the goal, the word length and the timed-mode limit; per level (the same on every path) the ball
// speed and the star marks. Written once into the data bag at start-up and never changed.
//
// Keys: level_<path>_letters_<level>, level_<path>_goal_<level>, level_<path>_word_length_<level>,
// level_<path>_time_<level> (path 1..4, level 1..50), level_speed_<level> and level_stars_<level>
// (a list of three integers: a first number, then the thresholds of the second and third star).
#include <array>

#include "engine/bag.hpp"

namespace level_tables {

constexpr int num_paths = 4;
constexpr int num_levels = 50;

struct level_row {
    int letters = 0;
    int goal = 0;
    int word_length = 0;
    int time = 0;
};

// The row of a path (1..4) and level (1..50); a zero row outside those ranges.
level_row row(int path, int level);
int speed(int level);
std::array<int, 3> stars(int level);

// Writes every entry above into the bag.
void write(engine::bag& datos);

}  // namespace level_tables
