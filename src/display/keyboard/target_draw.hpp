#pragma once
// The target draw that both word services share: one playable word of a list, uniform among those
// not yet accepted; once every one has been accepted, among all of them, so the draw always ends.
#include <string>

#include "display/keyboard/word_list_loader.hpp"
#include "engine/value.hpp"

// r in [0, 1) is the random draw. Null when the list holds no playable word.
const std::string* draw_target(const word_list_loader& list, const engine::list* accepted_words, double r);
