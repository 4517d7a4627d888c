#pragma once
// The ids hud_single_powerups answers on "ProjectEvent.CHANGE_SCREEN": the power-up bar's counts and checks.
namespace hud_single_powerups_ids {
inline constexpr const char* add_powerup = "add_powerup";
inline constexpr const char* add_prize_powerup = "add_prize_powerup";
inline constexpr const char* check_powerup_add_board = "check_powerup_add_board";
inline constexpr const char* check_powerup_hint = "check_powerup_hint";
inline constexpr const char* check_powerup_reset_time = "check_powerup_reset_time";
}  // namespace hud_single_powerups_ids
