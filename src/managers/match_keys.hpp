#pragma once
// The fields of a match record: the cloud document's fields and the bag keys that hold the open
// match's settings and the local player. One constant a line, sorted, each named as its string.

namespace match_keys {
inline constexpr const char* Ganador = "Ganador";
inline constexpr const char* Turno = "Turno";
inline constexpr const char* challenge_letters = "challenge_letters";
inline constexpr const char* challenge_time = "challenge_time";
inline constexpr const char* isMatchEnded = "isMatchEnded";
inline constexpr const char* localPlayer_id = "localPlayer_id";
inline constexpr const char* player_1_alias = "player_1_alias";
inline constexpr const char* player_1_id = "player_1_id";
inline constexpr const char* player_1_photo = "player_1_photo";
inline constexpr const char* player_1_words = "player_1_words";
inline constexpr const char* player_2_alias = "player_2_alias";
inline constexpr const char* player_2_id = "player_2_id";
inline constexpr const char* player_2_photo = "player_2_photo";
inline constexpr const char* player_2_words = "player_2_words";
}  // namespace match_keys

// The winner's value of a match that ended in a draw.
namespace match_values {
inline constexpr const char* TIE = "TIE";
}  // namespace match_values
