#pragma once
// The bag keys that the challenge set-up owns. One per line, sorted.
namespace manager_challenge_keys {
inline constexpr const char* match_letters = "match_letters";
inline constexpr const char* match_time = "match_time";
}  // namespace manager_challenge_keys
