#pragma once
// The ids zamp_home answers on "ProjectEvent.CHANGE_SCREEN": the home screen's buttons and the mode chooser;
// and, in capitals, the values of its keys: the single-player mode (RELAX, TIMED) and what the
// unlock panel offers (TIMEMODE, and the paths SCRAMBLE, WRAPUP, THEME).
namespace zamp_home_ids {
inline constexpr const char* RELAX = "RELAX";
inline constexpr const char* SCRAMBLE = "SCRAMBLE";
inline constexpr const char* THEME = "THEME";
inline constexpr const char* TIMED = "TIMED";
inline constexpr const char* TIMEMODE = "TIMEMODE";
inline constexpr const char* WRAPUP = "WRAPUP";
inline constexpr const char* bot_facebook = "bot_facebook";
inline constexpr const char* open_ranking = "open_ranking";
inline constexpr const char* relaxed_mode = "relaxed_mode";
inline constexpr const char* set_challenges = "set_challenges";
inline constexpr const char* set_single = "set_single";
inline constexpr const char* timed_locked = "timed_locked";
inline constexpr const char* timed_mode = "timed_mode";
}  // namespace zamp_home_ids

// The bag keys zamp_home keeps.
namespace zamp_home_keys {
// text: the single-player mode, "RELAX" or "TIMED"
inline constexpr const char* single_game_mode = "single_game_mode";
// text: what the unlock panel sells ("TIMEMODE" or a path)
inline constexpr const char* unlock_item_type = "unlock_item_type";
}  // namespace zamp_home_keys
