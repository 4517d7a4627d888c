#pragma once
// The ids zamp_game_prizes answers on "ProjectEvent.CHANGE_SCREEN": the daily prize screen; and PRIZE,
// its `board_type_game`.
namespace zamp_game_prizes_ids {
inline constexpr const char* PRIZE = "PRIZE";
inline constexpr const char* init_game_prizes = "init_game_prizes";
}  // namespace zamp_game_prizes_ids
