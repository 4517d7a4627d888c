#pragma once
// The names of the mechanics as the level table and the bag hold them, for code that has to name
// one (the level table, the board demo). Everything else asks the board's `board_mechanic`.
#include "display/elements/mechanics/mechanic_anagram.hpp"
#include "display/elements/mechanics/mechanic_bubbles.hpp"
#include "display/elements/mechanics/mechanic_drop.hpp"
#include "display/elements/mechanics/mechanic_fireworks.hpp"
#include "display/elements/mechanics/mechanic_hero.hpp"
#include "display/elements/mechanics/mechanic_normal.hpp"
#include "display/elements/mechanics/mechanic_shooting.hpp"

namespace mechanic_names {
inline constexpr const char* normal = mechanic_normal::name;
inline constexpr const char* drop = mechanic_drop::name;
inline constexpr const char* anagram = mechanic_anagram::name;
inline constexpr const char* hero = mechanic_hero::name;
inline constexpr const char* fireworks = mechanic_fireworks::name;
inline constexpr const char* bubbles = mechanic_bubbles::name;
inline constexpr const char* shooting = mechanic_shooting::name;
}  // namespace mechanic_names
