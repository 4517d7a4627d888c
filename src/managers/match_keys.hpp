#pragma once
// The keys of the match record: the fields of a match document and the bag keys that hold the open
// match while it is played. They are stored and sent as they stand, so they never change by a byte.
// One per line, sorted.
namespace match_keys {
inline constexpr const char* challenge_letters = "challenge_letters";
inline constexpr const char* challenge_time = "challenge_time";
inline constexpr const char* isNewMatch = "isNewMatch";
inline constexpr const char* localPlayer_id = "localPlayer_id";
inline constexpr const char* match_config = "match_config";
inline constexpr const char* player_1_alias = "player_1_alias";
inline constexpr const char* player_1_id = "player_1_id";
inline constexpr const char* player_1_words = "player_1_words";
inline constexpr const char* player_2_alias = "player_2_alias";
inline constexpr const char* player_2_id = "player_2_id";
inline constexpr const char* player_2_words = "player_2_words";
}  // namespace match_keys
