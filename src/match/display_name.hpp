#pragma once
// A player's name as the game shows it and the cloud keeps it. Every name that goes into a match
// record or a document (the player's own from a login, a friend's, a peer's) goes through here, so
// that the store never refuses a name the game took.
#include <cstddef>
#include <string>
#include <string_view>

#include "cloud/match_rules.hpp"

namespace display_name {
inline constexpr std::size_t max_chars = 40;  // characters shown
// Bytes of UTF-8: the cloud's cap on a display name in any document.
inline constexpr std::size_t max_bytes = cloud::caps::alias;

// `text` without control characters, at most `chars` characters and at most `bytes` bytes, never
// a character cut in half, without spaces at either end.
std::string clean(std::string_view text, std::size_t chars = max_chars, std::size_t bytes = max_bytes);
}  // namespace display_name
