#pragma once
// The match manager's ids on "ProjectEvent.TURN_BASED".
namespace manager_multiplayer_ids {
inline constexpr const char* advance = "advance";
inline constexpr const char* end_match = "end_match";
inline constexpr const char* start_Match = "start_Match";
inline constexpr const char* start_new_Match = "start_new_Match";
}  // namespace manager_multiplayer_ids

// The fields of its events.
namespace manager_multiplayer_keys {
inline constexpr const char* esperando = "esperando";
inline constexpr const char* foto = "foto";
inline constexpr const char* key = "key";
inline constexpr const char* match = "match";
inline constexpr const char* nombre = "nombre";
}  // namespace manager_multiplayer_keys
