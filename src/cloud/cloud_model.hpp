#pragma once
// What the challenges keep in the cloud: the one database, its three collections, the fields of
// their documents and the queries the game runs. Every form of the store and the game's connector
// use these names, so that a field is spelt in one place.
#include <string>
#include <string_view>
#include <vector>

#include "cloud/cloud_query.hpp"

namespace cloud {

inline constexpr const char* database_name = "GLIMORA";
inline constexpr const char* matches_collection = "glimora_matches";
inline constexpr const char* players_collection = "glimora_players";
inline constexpr const char* levels_collection = "glimora_levels";

// Kept by the store beside each document, never inside it; the match queries order by it.
inline constexpr const char* created_at_field = "_$createdAt";

// A match document, in the order the match manager builds it.
namespace match_fields {
inline constexpr const char* is_new_match = "isNewMatch";
inline constexpr const char* is_match_ended = "isMatchEnded";
inline constexpr const char* match_id = "match_id";
inline constexpr const char* id = "id";
inline constexpr const char* match_config = "match_config";
inline constexpr const char* turno = "Turno";
inline constexpr const char* ganador = "Ganador";
inline constexpr const char* rendido = "Rendido";
inline constexpr const char* esperando = "Esperando";
inline constexpr const char* player_1_activo = "player_1_activo";
inline constexpr const char* player_1_id = "player_1_id";
inline constexpr const char* player_1_alias = "player_1_alias";
inline constexpr const char* player_1_photo = "player_1_photo";
inline constexpr const char* player_1_words = "player_1_words";
inline constexpr const char* player_2_activo = "player_2_activo";
inline constexpr const char* player_2_id = "player_2_id";
inline constexpr const char* player_2_alias = "player_2_alias";
inline constexpr const char* player_2_photo = "player_2_photo";
inline constexpr const char* player_2_words = "player_2_words";
}  // namespace match_fields

// `Esperando` is a string, compared as one by the random search.
inline constexpr const char* waiting_yes = "true";
inline constexpr const char* waiting_no = "false";
// `Ganador` of a drawn match.
inline constexpr const char* tie = "TIE";

// Player and level-progress documents.
namespace player_fields {
inline constexpr const char* key = "Key";
inline constexpr const char* nombre = "Nombre";
inline constexpr const char* foto = "Foto";
inline constexpr const char* paths = "Paths";
}  // namespace player_fields

// The match time in seconds and the letter count a match may be made with.
inline constexpr int match_seconds[] = {60, 90, 120};
inline constexpr int min_match_letters = 3, max_match_letters = 6;
// The game's paths and the levels on each, as the progress documents count them.
inline constexpr int path_count = 4, levels_per_path = 50;

// Whether `name` is one of the three collections.
bool known_collection(std::string_view name);
// Whether a collection's documents are addressed by their `Key` (players and level progress).
bool keyed_collection(std::string_view name);
// The fields a query on `collection` may test: its documents' fields.
const std::vector<std::string>& queryable_fields(std::string_view collection);

// The three queries of the game; K is the local player's user key.
struct named_find {
    query where;
    find_options options;
};
// (player_1_id = K) OR (player_2_id = K), 500 from 0, newest first.
named_find match_list_query(const std::string& k);
// The same list in two finds, so that challenges K never answered cannot push K's own matches out
// of the 500: K's own ((player_1_id = K) OR (player_2_id = K AND isNewMatch = false): made,
// joined or played by K), and the challenges that still wait for K's first turn (player_2_id = K
// AND isNewMatch = true); each 500 from 0, newest first.
named_find own_matches_query(const std::string& k);
named_find open_challenges_query(const std::string& k);
// (player_1_id != K) AND (Esperando = "true"), 1 from 0, oldest first.
named_find random_open_match_query(const std::string& k);
// Key in the friends' ids, 100 from 0, in no stated order.
named_find friends_progress_query(const std::vector<std::string>& friend_ids);

}  // namespace cloud
