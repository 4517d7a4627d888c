#pragma once
// The challenge board's own strings: the commands it hears and sends and the analytics names it
// sends. They travel as they stand. One per line, sorted.
namespace zamp_game_multiplayer_ids {
// The `board_type_game` of the challenge board: every handler of the board acts only on it.
inline constexpr const char* MULTIPLAYER = "MULTIPLAYER";
inline constexpr const char* MATCH_RESIGNED = "MATCH_RESIGNED";
inline constexpr const char* PAUSE_GAME_CHALLENGE = "PAUSE_GAME_CHALLENGE";
// `info_status_game` after a resignation.
inline constexpr const char* RESIGNED = "RESIGNED";
inline constexpr const char* init_pause_multiplayer = "init_pause_multiplayer";
inline constexpr const char* resign_game = "resign_game";
}  // namespace zamp_game_multiplayer_ids
