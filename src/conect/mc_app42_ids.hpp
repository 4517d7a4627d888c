#pragma once
// The requests the cloud connector answers on "ProjectEvent.APP42_EVENTS", and the fields they
// carry. One constant a line, sorted, each named as its string.
namespace mc_app42_ids {
inline constexpr const char* cargar_random = "cargar_random";
inline constexpr const char* cargar_turnos = "cargar_turnos";
inline constexpr const char* conect_App42 = "conect_App42";
inline constexpr const char* delete_match = "delete_match";
inline constexpr const char* start_Match = "start_Match";
inline constexpr const char* start_Rematch = "start_Rematch";
}  // namespace mc_app42_ids

namespace mc_app42_keys {
inline constexpr const char* email = "email";
inline constexpr const char* foto = "foto";
inline constexpr const char* key = "key";
inline constexpr const char* nombre = "nombre";
inline constexpr const char* room = "room";
inline constexpr const char* serverconect = "serverconect";
}  // namespace mc_app42_keys
