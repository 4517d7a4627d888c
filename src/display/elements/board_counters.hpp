#pragma once
// `total_letters` holds one entry per letter that has reached its ring; the row goes to the word
// service when it holds `num_letters`. Balls and alphabet tiles count their arrivals alike.
#include "events/GlobalObjects.hpp"
#include "managers/manager_levels_ids.hpp"

inline void count_arrived_letter() {
    auto& d = GlobalObjects::datos;
    auto total = d.get_list(manager_levels_keys::total_letters);
    if (!total) {
        d.set(manager_levels_keys::total_letters, engine::value::make_list());
        total = d.get_list(manager_levels_keys::total_letters);
    }
    total->emplace_back("l");
}
