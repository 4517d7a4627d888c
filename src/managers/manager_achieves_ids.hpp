#pragma once
// The ids manager_achieves answers on "ProjectEvent.CHANGE_SCREEN": the achievements' check.
namespace manager_achieves_ids {
inline constexpr const char* set_achieves = "set_achieves";
}  // namespace manager_achieves_ids

// The bag keys manager_achieves keeps.
namespace manager_achieves_keys {
inline constexpr const char* achieve_name_get = "achieve_name_get";
inline constexpr const char* achv_usepower = "achv_usepower";
inline constexpr const char* player_new_achv = "player_new_achv";
}  // namespace manager_achieves_keys
