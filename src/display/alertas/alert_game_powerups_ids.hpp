#pragma once
// The ids alert_game_powerups answers on "ProjectEvent.CHANGE_SCREEN": the power-up refill panel.
namespace alert_game_powerups_ids {
inline constexpr const char* close_powers = "close_powers";
}  // namespace alert_game_powerups_ids
