#pragma once
// A playable physics board on its own, to see how balls of one mechanic move and burst:
// `wendrake --board NORMAL` (or DROP, ANAGRAM, HERO, FIREWORKS, BUBBLES, SHOOTING). Picked letters
// fly to a row of stand-in slots along the top; a full row starts over. Not a level: no rings,
// no word check, no score.
#include <string>

#include "engine/display/node.hpp"

// Empty on success; otherwise why the board cannot be shown.
std::string build_board_demo(engine::stage& stage, const std::string& mechanic);

bool is_board_mechanic(const std::string& mechanic);
