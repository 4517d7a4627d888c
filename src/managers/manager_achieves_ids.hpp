#pragma once
// The ids manager_achieves answers on "ProjectEvent.CHANGE_SCREEN": the achievements' check.
namespace manager_achieves_ids {
inline constexpr const char* set_achieves = "set_achieves";
}  // namespace manager_achieves_ids

// The bag keys manager_achieves keeps.
namespace manager_achieves_keys {
inline constexpr const char* achieve_get_ = "achieve_get_";
inline constexpr const char* achieve_get_15 = "achieve_get_15";
inline constexpr const char* achieve_get_20 = "achieve_get_20";
inline constexpr const char* achieve_name_ = "achieve_name_";
inline constexpr const char* achieve_name_get = "achieve_name_get";
inline constexpr const char* achieve_txt_ = "achieve_txt_";
inline constexpr const char* achv_usepower = "achv_usepower";
inline constexpr const char* new_achieve_ = "new_achieve_";
inline constexpr const char* player_new_achv = "player_new_achv";
}  // namespace manager_achieves_keys
