#pragma once
// The one-sentence help of every level: 29 fixed texts, and which of them each path and level
// shows. The texts used on path 1 carry green font spans for the help label's markup.
#include <string_view>

namespace level_help {

constexpr int text_count = 29;

// Text 1 to 29 as stored (markup included); empty for any other number.
std::string_view text(int number);
// The number of the text of a path (1 to 4) and level (1 to 50); 0 outside them.
int text_number(int path, int level);

}  // namespace level_help
