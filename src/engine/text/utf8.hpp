#pragma once
// UTF-8 to code points. Bytes that are no valid UTF-8 become U+FFFD, one per bad sequence, so
// that damaged text shows where it is damaged and never stops the game.
#include <string>
#include <string_view>

namespace engine {

inline constexpr char32_t replacement_char = 0xFFFD;

std::u32string decode_utf8(std::string_view text);

}  // namespace engine
