#pragma once
// What the challenge pause panel's buttons ask of the challenge board on
// "ProjectEvent.CHANGE_SCREEN". One constant a line, sorted.
namespace alert_multiplayer_pause_ids {
inline constexpr const char* resign_game = "resign_game";
inline constexpr const char* resume_game = "resume_game";
}  // namespace alert_multiplayer_pause_ids
