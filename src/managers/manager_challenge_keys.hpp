#pragma once
// The bag keys that the challenge set-up owns. One per line, sorted.
namespace manager_challenge_keys {
inline constexpr const char* any_letter = "any_letter";
inline constexpr const char* collide_mode = "collide_mode";
inline constexpr const char* match_letters = "match_letters";
inline constexpr const char* match_time = "match_time";
inline constexpr const char* normal_mode = "normal_mode";
}  // namespace manager_challenge_keys
