#pragma once
// What the challenge board's heads-up display and power-up bar send of their own. One per line,
// sorted.
namespace hud_multiplayer_ids {
inline constexpr const char* MATCH_USE_POWERUP_ = "MATCH_USE_POWERUP_";
// `info_status_game` when the time has run out.
inline constexpr const char* Nice_Job = "Nice Job!";
inline constexpr const char* fin_time_multiplayer = "fin_time_multiplayer";
}  // namespace hud_multiplayer_ids
