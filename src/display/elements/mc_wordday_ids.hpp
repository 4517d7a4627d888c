#pragma once
// The bag keys mc_wordday keeps: the word of the day.
namespace mc_wordday_keys {
// boolean: the word of the day is still to be shown on the level map
inline constexpr const char* show_worday = "show_worday";
}  // namespace mc_wordday_keys
