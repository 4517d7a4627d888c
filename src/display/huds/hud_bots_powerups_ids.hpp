#pragma once
// The ids a power-up button answers on "ProjectEvent.CHANGE_SCREEN": its kind N (1 time, 2 board,
// 3 hint) awake or dimmed. The listener reads N from the id's end.
namespace hud_bots_powerups_ids {
inline constexpr const char* active_powerup_ = "active_powerup_";
inline constexpr const char* active_powerup_1 = "active_powerup_1";
inline constexpr const char* active_powerup_2 = "active_powerup_2";
inline constexpr const char* active_powerup_3 = "active_powerup_3";
inline constexpr const char* desactive_powerup_ = "desactive_powerup_";
inline constexpr const char* desactive_powerup_1 = "desactive_powerup_1";
inline constexpr const char* desactive_powerup_2 = "desactive_powerup_2";
inline constexpr const char* desactive_powerup_3 = "desactive_powerup_3";
}  // namespace hud_bots_powerups_ids
