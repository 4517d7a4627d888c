#pragma once
// The ids of the rating's five star buttons on "ProjectEvent.CHANGE_SCREEN": "bot_rat_star_N" for
// N stars.
namespace mc_star_rate_ids {
inline constexpr const char* bot_rat_star_ = "bot_rat_star_";
}  // namespace mc_star_rate_ids
