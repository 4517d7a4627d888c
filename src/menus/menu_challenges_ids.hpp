#pragma once
// The cloud connector's answers the match list takes on "ProjectEvent.CARGAR_DATOS", the field
// that carries the matches, the bag key through which it tells its rows that it scrolls, and the
// id its rows send on "ProjectEvent.POS_HOLDER" as the finger moves. One constant a line, sorted.
namespace menu_challenges_ids {
inline constexpr const char* pos_matches = "pos_matches";
inline constexpr const char* set_loader = "set_loader";
inline constexpr const char* sin_turnos = "sin_turnos";
inline constexpr const char* turnos = "turnos";
}  // namespace menu_challenges_ids

namespace menu_challenges_keys {
inline constexpr const char* scrolling_matches = "scrolling_matches";
inline constexpr const char* turnos = "turnos";
}  // namespace menu_challenges_keys
