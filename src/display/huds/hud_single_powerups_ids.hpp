#pragma once
// The ids hud_single_powerups answers on "ProjectEvent.CHANGE_SCREEN": the power-up bar's counts and checks.
namespace hud_single_powerups_ids {
inline constexpr const char* add_powerup = "add_powerup";
inline constexpr const char* add_prize_powerup = "add_prize_powerup";
inline constexpr const char* check_powerup_add_board = "check_powerup_add_board";
inline constexpr const char* check_powerup_hint = "check_powerup_hint";
inline constexpr const char* check_powerup_reset_time = "check_powerup_reset_time";
}  // namespace hud_single_powerups_ids

// The bag keys hud_single_powerups keeps: "powerup_N", the uses left of power-up N (1 time,
// 2 board, 3 hint).
namespace hud_single_powerups_keys {
// integer, stored "powerup_N" (N = 1 to 3): the stock of power-up N
inline constexpr const char* powerup_ = "powerup_";
}  // namespace hud_single_powerups_keys

// The fields of `add_powerup` and `add_prize_powerup`: the power-up's kind and the uses it gains.
namespace hud_single_powerups_fields {
inline constexpr const char* count = "count";
inline constexpr const char* power = "power";
}  // namespace hud_single_powerups_fields
