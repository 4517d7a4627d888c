#pragma once
// The ids alert_game_status answers on "ProjectEvent.CHANGE_SCREEN": the result panel's buttons.
namespace alert_game_status_ids {
inline constexpr const char* bot_next = "bot_next";
inline constexpr const char* bot_reset_level = "bot_reset_level";
inline constexpr const char* close_status_levels = "close_status_levels";
}  // namespace alert_game_status_ids

// The bag keys alert_game_status writes: "current_pos_path_P", the level path P's map opens at.
namespace alert_game_status_keys {
// integer, stored "current_pos_path_P": the next level of path P, as reported to the cloud
inline constexpr const char* current_pos_path_ = "current_pos_path_";
}  // namespace alert_game_status_keys
