#pragma once
// The fields of a match record: the cloud document's fields (spelt once, by the cloud store's
// model) and the bag keys that hold the open match's settings and the local player. One constant
// a line, sorted, each named as its string.
#include "cloud/cloud_model.hpp"

namespace match_keys {
inline constexpr const char* Ganador = cloud::match_fields::ganador;
inline constexpr const char* Turno = cloud::match_fields::turno;
inline constexpr const char* challenge_letters = "challenge_letters";
inline constexpr const char* challenge_time = "challenge_time";
inline constexpr const char* isMatchEnded = cloud::match_fields::is_match_ended;
inline constexpr const char* localPlayer_id = "localPlayer_id";
inline constexpr const char* player_1_alias = cloud::match_fields::player_1_alias;
inline constexpr const char* player_1_id = cloud::match_fields::player_1_id;
inline constexpr const char* player_1_photo = cloud::match_fields::player_1_photo;
inline constexpr const char* player_1_words = cloud::match_fields::player_1_words;
inline constexpr const char* player_2_alias = cloud::match_fields::player_2_alias;
inline constexpr const char* player_2_id = cloud::match_fields::player_2_id;
inline constexpr const char* player_2_photo = cloud::match_fields::player_2_photo;
inline constexpr const char* player_2_words = cloud::match_fields::player_2_words;
}  // namespace match_keys

// The winner's value of a match that ended in a draw.
namespace match_values {
inline constexpr const char* TIE = cloud::tie;
}  // namespace match_values
