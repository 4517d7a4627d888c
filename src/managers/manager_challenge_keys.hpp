#pragma once
// The bag keys that the challenge set-up owns. One per line, sorted.
namespace manager_challenge_keys {
// boolean: the board's balls follow no start-letter rule; false on the challenge board
inline constexpr const char* any_letter = "any_letter";
// boolean: the balls collide with each other; false on the challenge board
inline constexpr const char* collide_mode = "collide_mode";
// integer: the letters of every word of the turn (the stored match's, else the option)
inline constexpr const char* match_letters = "match_letters";
// integer: the seconds of the turn (the stored match's, else the option)
inline constexpr const char* match_time = "match_time";
// boolean: the balls float freely, as on a "NORMAL" board; true on the challenge board
inline constexpr const char* normal_mode = "normal_mode";
}  // namespace manager_challenge_keys
