#pragma once
// The ids manager_coins answers on "ProjectEvent.LIVES_EVENT" and "ProjectEvent.CHANGE_SCREEN": coins counted, spent
// and won.
namespace manager_coins_ids {
inline constexpr const char* bot_get_power_1 = "bot_get_power_1";
inline constexpr const char* bot_get_power_2 = "bot_get_power_2";
inline constexpr const char* bot_get_power_3 = "bot_get_power_3";
inline constexpr const char* check_coins_unlock_path_2 = "check_coins_unlock_path_2";
inline constexpr const char* check_coins_unlock_path_3 = "check_coins_unlock_path_3";
inline constexpr const char* check_coins_unlock_path_4 = "check_coins_unlock_path_4";
inline constexpr const char* check_coins_unlock_timemode = "check_coins_unlock_timemode";
inline constexpr const char* gana_coins = "gana_coins";
inline constexpr const char* init_coins = "init_coins";
}  // namespace manager_coins_ids

// The bag keys manager_coins keeps.
namespace manager_coins_keys {
// integer, stored: the player's coins
inline constexpr const char* coins = "coins";
// boolean, stored "path_locked_P" (P = 2 to 4): path P is still to be bought
inline constexpr const char* path_locked_ = "path_locked_";
// boolean, stored: path 2 is still to be bought
inline constexpr const char* path_locked_2 = "path_locked_2";
// boolean, stored: path 3 is still to be bought
inline constexpr const char* path_locked_3 = "path_locked_3";
// boolean, stored: path 4 is still to be bought
inline constexpr const char* path_locked_4 = "path_locked_4";
// boolean, stored: the timed mode is still to be bought
inline constexpr const char* timemode_locked = "timemode_locked";
}  // namespace manager_coins_keys

// The field of `gana_coins`: the coins won.
namespace manager_coins_fields {
inline constexpr const char* gana = "gana";
}  // namespace manager_coins_fields
