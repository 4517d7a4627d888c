#pragma once
// `total_letters` holds one entry per letter that has reached its ring; the row goes to the word
// service when it holds `num_letters`. Balls and alphabet tiles count their arrivals alike.
#include "managers/level_state.hpp"
#include "managers/manager_levels_ids.hpp"

inline void count_arrived_letter() {
    level_state::bag_list(manager_levels_keys::total_letters)->emplace_back("l");
}
