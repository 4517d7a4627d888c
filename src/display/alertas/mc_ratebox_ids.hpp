#pragma once
// The ids mc_ratebox answers on "ProjectEvent.CHANGE_SCREEN": the rating box's showing and answers.
namespace mc_ratebox_ids {
inline constexpr const char* rate_and_achieves = "rate_and_achieves";
inline constexpr const char* rate_bot_message = "rate_bot_message";
inline constexpr const char* rate_bot_no = "rate_bot_no";
inline constexpr const char* show_rate_box = "show_rate_box";
}  // namespace mc_ratebox_ids

// The bag keys mc_ratebox keeps.
namespace mc_ratebox_keys {
// boolean, stored: the rating prompt has been answered
inline constexpr const char* player_rate_game = "player_rate_game";
}  // namespace mc_ratebox_keys

// The field of `show_rate_box`: the stars chosen.
namespace mc_ratebox_fields {
inline constexpr const char* value = "value";
}  // namespace mc_ratebox_fields
