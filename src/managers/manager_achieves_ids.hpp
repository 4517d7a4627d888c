#pragma once
// The ids manager_achieves answers on "ProjectEvent.CHANGE_SCREEN": the achievements' check.
namespace manager_achieves_ids {
inline constexpr const char* set_achieves = "set_achieves";
}  // namespace manager_achieves_ids

// The bag keys manager_achieves keeps.
namespace manager_achieves_keys {
// boolean, stored "achieve_get_N" (N = 1 to 30): achievement N is earned
inline constexpr const char* achieve_get_ = "achieve_get_";
// boolean, stored: achievement 15 ("Win 5 multiplayer games") is earned
inline constexpr const char* achieve_get_15 = "achieve_get_15";
// boolean, stored: achievement 20 ("Spell the Word of the day") is earned
inline constexpr const char* achieve_get_20 = "achieve_get_20";
// text "achieve_name_N": the title of achievement N
inline constexpr const char* achieve_name_ = "achieve_name_";
// text: the title of the newly earned achievement with the highest number
inline constexpr const char* achieve_name_get = "achieve_name_get";
// text "achieve_txt_N": the description of achievement N
inline constexpr const char* achieve_txt_ = "achieve_txt_";
// integer: the power-ups used since the last achievement check
inline constexpr const char* achv_usepower = "achv_usepower";
// integer "new_achieve_N": 0 if flag N was already earned when the check began, 1 if not, 2 if this check earned it
inline constexpr const char* new_achieve_ = "new_achieve_";
// boolean: an achievement was earned that the player has not seen yet
inline constexpr const char* player_new_achv = "player_new_achv";
}  // namespace manager_achieves_keys
