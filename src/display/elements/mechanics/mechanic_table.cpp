#include "display/elements/mechanics/mechanic_table.hpp"

#include <array>
#include <string_view>
#include <utility>

namespace {

// The mechanics by the system's names, in the order messages list them. A new mechanic is its
// own file pair (a `board_mechanic` that overrides the rules it changes, with its `name`) and one
// line here.
const mechanic_normal normal;
const mechanic_drop drop;
const mechanic_anagram anagram;
const mechanic_hero hero;
const mechanic_fireworks fireworks;
const mechanic_bubbles bubbles;
const mechanic_shooting shooting;
const std::array<std::pair<std::string_view, const board_mechanic*>, 7> table{{
    {mechanic_normal::name, &normal},
    {mechanic_drop::name, &drop},
    {mechanic_anagram::name, &anagram},
    {mechanic_hero::name, &hero},
    {mechanic_fireworks::name, &fireworks},
    {mechanic_bubbles::name, &bubbles},
    {mechanic_shooting::name, &shooting},
}};

// What a name outside the table gets: the base rules.
const board_mechanic no_mechanic;

}  // namespace

const board_mechanic& board_mechanic::named(std::string_view name) {
    for (const auto& [n, m] : table)
        if (n == name) return *m;
    return no_mechanic;
}

bool board_mechanic::known(std::string_view name) {
    return &named(name) != &no_mechanic;
}

std::string board_mechanic::names_list() {
    std::string out;
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (i > 0) out += i + 1 == table.size() ? " or " : ", ";
        out += table[i].first;
    }
    return out;
}
