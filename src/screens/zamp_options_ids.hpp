#pragma once
// What the match options answer on "ProjectEvent.CHANGE_SCREEN", also while hidden, and the
// analytics events they send. One constant a line, sorted.
namespace zamp_options_ids {
inline constexpr const char* setup_match_letter = "setup_match_letter";
inline constexpr const char* setup_match_time = "setup_match_time";
}  // namespace zamp_options_ids

namespace zamp_options_events {
inline constexpr const char* SETUP_MATCH_LETTERS = "SETUP_MATCH_LETTERS";
inline constexpr const char* SETUP_MATCH_TIME = "SETUP_MATCH_TIME";
}  // namespace zamp_options_events
