#pragma once
// The match record: the bag keys that carry a match document's fields under the same names, and
// the keys around it that the match manager, the status panel, the board and the connector share.
// The document fields are spelt once, in the cloud model.
#include "cloud/cloud_model.hpp"

namespace match_keys {
inline constexpr const char* Esperando = cloud::match_fields::esperando;
inline constexpr const char* Ganador = cloud::match_fields::ganador;
inline constexpr const char* Rendido = cloud::match_fields::rendido;
inline constexpr const char* Turno = cloud::match_fields::turno;
inline constexpr const char* challenge_letters = "challenge_letters";
inline constexpr const char* challenge_time = "challenge_time";
inline constexpr const char* challenge_won = "challenge_won";
inline constexpr const char* crearjuego = "crearjuego";
inline constexpr const char* id = cloud::match_fields::id;
inline constexpr const char* info_status_game = "info_status_game";
inline constexpr const char* isMatchEnded = cloud::match_fields::is_match_ended;
inline constexpr const char* isNewMatch = cloud::match_fields::is_new_match;
inline constexpr const char* match_config = cloud::match_fields::match_config;
inline constexpr const char* match_id = cloud::match_fields::match_id;
inline constexpr const char* multiplayer_score = "multiplayer_score";
inline constexpr const char* player_1_activo = cloud::match_fields::player_1_activo;
inline constexpr const char* player_1_alias = cloud::match_fields::player_1_alias;
inline constexpr const char* player_1_id = cloud::match_fields::player_1_id;
inline constexpr const char* player_1_photo = cloud::match_fields::player_1_photo;
inline constexpr const char* player_1_words = cloud::match_fields::player_1_words;
inline constexpr const char* player_2_activo = cloud::match_fields::player_2_activo;
inline constexpr const char* player_2_alias = cloud::match_fields::player_2_alias;
inline constexpr const char* player_2_id = cloud::match_fields::player_2_id;
inline constexpr const char* player_2_photo = cloud::match_fields::player_2_photo;
inline constexpr const char* player_2_words = cloud::match_fields::player_2_words;
inline constexpr const char* pushNot_mensaje = "pushNot_mensaje";
inline constexpr const char* show_ads_challenges = "show_ads_challenges";
}  // namespace match_keys
