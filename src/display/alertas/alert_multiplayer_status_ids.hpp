#pragma once
// The match status panel's openings on "ProjectEvent.CHANGE_SCREEN" and its buttons' links.
namespace alert_multiplayer_status_ids {
inline constexpr const char* delete_match = "delete_match";
inline constexpr const char* fin_multiplayer = "fin_multiplayer";
inline constexpr const char* init_multiplayer = "init_multiplayer";
inline constexpr const char* rematch_game = "rematch_game";
}  // namespace alert_multiplayer_status_ids
