#pragma once
// The match record: the bag keys that carry a match document's fields under the same names, and
// the keys around it that the match manager, the status panel, the board and the connector share.
// The document fields are spelt once, in the cloud model.
#include "cloud/cloud_model.hpp"

namespace match_keys {
// text: "true" while the match waits for a random opponent, else "false" (text, not a boolean)
inline constexpr const char* Esperando = cloud::match_fields::esperando;
// text: the winner's user key, "TIE" on equal words, "" until the match ends
inline constexpr const char* Ganador = cloud::match_fields::ganador;
// text: always ""; carried by every write
inline constexpr const char* Rendido = cloud::match_fields::rendido;
// text: the user key of the player whose turn it is; "" once the match has ended
inline constexpr const char* Turno = cloud::match_fields::turno;
// integer, stored: the letters of every word of a challenge turn (3 to 6), the player's option;
// while a loaded match is open, that match's
inline constexpr const char* challenge_letters = "challenge_letters";
// integer, stored: the seconds of a challenge turn (60, 90 or 120), the player's option; while a
// loaded match is open, that match's
inline constexpr const char* challenge_time = "challenge_time";
// integer, stored: the challenge matches this player has won
inline constexpr const char* challenge_won = "challenge_won";
// boolean: the open match was made on this device and is not stored yet
inline constexpr const char* crearjuego = "crearjuego";
// text: the store's document id of a loaded match
inline constexpr const char* id = cloud::match_fields::id;
// text: the title the turn ended with ("Nice Job!" at time-out, "RESIGNED")
inline constexpr const char* info_status_game = "info_status_game";
// boolean: both turns are played and stored
inline constexpr const char* isMatchEnded = cloud::match_fields::is_match_ended;
// boolean: the match was made here and is not stored yet; never true for a loaded one
inline constexpr const char* isNewMatch = cloud::match_fields::is_new_match;
// list of 2 integers: [seconds, letters] of the match, as its creator made it
inline constexpr const char* match_config = cloud::match_fields::match_config;
// text: the store's document id of the open match; "" until it is stored
inline constexpr const char* match_id = cloud::match_fields::match_id;
// integer: the words the local player found in the turn just played
inline constexpr const char* multiplayer_score = "multiplayer_score";
// boolean: always true
inline constexpr const char* player_1_activo = cloud::match_fields::player_1_activo;
// text: the creator's display name
inline constexpr const char* player_1_alias = cloud::match_fields::player_1_alias;
// text: the creator's user key; the creator plays the first turn
inline constexpr const char* player_1_id = cloud::match_fields::player_1_id;
// text: the creator's picture address, or ""
inline constexpr const char* player_1_photo = cloud::match_fields::player_1_photo;
// integer: the words the creator found
inline constexpr const char* player_1_words = cloud::match_fields::player_1_words;
// boolean: always true
inline constexpr const char* player_2_activo = cloud::match_fields::player_2_activo;
// text: the second player's display name ("Opponent" while waiting for one)
inline constexpr const char* player_2_alias = cloud::match_fields::player_2_alias;
// text: the second player's user key; "" while waiting for a random opponent
inline constexpr const char* player_2_id = cloud::match_fields::player_2_id;
// text: the second player's picture address, or ""
inline constexpr const char* player_2_photo = cloud::match_fields::player_2_photo;
// integer: the words the second player found; 0 until their turn
inline constexpr const char* player_2_words = cloud::match_fields::player_2_words;
// text: the push message sent to the other player after the next stored match write
inline constexpr const char* pushNot_mensaje = "pushNot_mensaje";
// boolean: an interstitial is shown when the challenges list next opens
inline constexpr const char* show_ads_challenges = "show_ads_challenges";
}  // namespace match_keys
