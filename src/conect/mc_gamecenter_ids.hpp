#pragma once
// The ids mc_gamecenter answers on "ProjectEvent.GAME_CENTER": the leaderboard service.
namespace mc_gamecenter_ids {
inline constexpr const char* abrir_leaderboard = "abrir_leaderboard";
inline constexpr const char* autenticar = "autenticar";
inline constexpr const char* set_score = "set_score";
}  // namespace mc_gamecenter_ids

// The bag keys mc_gamecenter keeps.
namespace mc_gamecenter_keys {
// boolean: the game-services sign-in has been started in this run
inline constexpr const char* log_gamecenter = "log_gamecenter";
}  // namespace mc_gamecenter_keys
