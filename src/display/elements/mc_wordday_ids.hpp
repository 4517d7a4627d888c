#pragma once
// The bag keys mc_wordday keeps: the word of the day.
namespace mc_wordday_keys {
inline constexpr const char* show_worday = "show_worday";
}  // namespace mc_wordday_keys
