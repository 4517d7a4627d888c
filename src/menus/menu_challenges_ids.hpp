#pragma once
// The id the match list's rows send on "ProjectEvent.POS_HOLDER" as the finger moves, and the bag
// key through which the list tells them that it scrolls. One constant a line, sorted.
namespace menu_challenges_ids {
inline constexpr const char* pos_matches = "pos_matches";
}  // namespace menu_challenges_ids

namespace menu_challenges_keys {
// boolean: the match list is scrolling, so a row's touch is not a tap
inline constexpr const char* scrolling_matches = "scrolling_matches";
}  // namespace menu_challenges_keys
