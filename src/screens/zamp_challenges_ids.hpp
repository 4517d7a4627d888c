#pragma once
// The match commands the challenges screen answers on "ProjectEvent.CHANGE_SCREEN", whatever is
// shown, the bag keys it owns and the analytics events it sends (the rematch, delete, wins and
// invite ids are the status panel's, the connector's and the friends screen's). One constant a
// line, sorted.
namespace zamp_challenges_ids {
inline constexpr const char* bot_findmatch = "bot_findmatch";
inline constexpr const char* bot_random = "bot_random";
}  // namespace zamp_challenges_ids

namespace zamp_challenges_keys {
// integer: the won matches among the listed challenges
inline constexpr const char* challenges_wins = "challenges_wins";
}  // namespace zamp_challenges_keys

namespace zamp_challenges_events {
inline constexpr const char* MATCH_RANDOM = "MATCH_RANDOM";
inline constexpr const char* REMATCH_GAME = "REMATCH_GAME";
}  // namespace zamp_challenges_events
