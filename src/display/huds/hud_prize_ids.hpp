#pragma once
// The ids hud_prize answers on "ProjectEvent.CHANGE_SCREEN": the daily prize's cells.
namespace hud_prize_ids {
inline constexpr const char* set_letter_prize_bonus = "set_letter_prize_bonus";
}  // namespace hud_prize_ids

// The bag keys hud_prize keeps.
namespace hud_prize_keys {
inline constexpr const char* bonus_day = "bonus_day";
inline constexpr const char* items_scratchs = "items_scratchs";
inline constexpr const char* play_for_bonus = "play_for_bonus";
inline constexpr const char* prize_coins_get = "prize_coins_get";
inline constexpr const char* prize_day = "prize_day";
inline constexpr const char* show_icon_prize = "show_icon_prize";
inline constexpr const char* winner_of_bonus = "winner_of_bonus";
}  // namespace hud_prize_keys

// The field of `set_letter_prize_bonus`: the letter scratched.
namespace hud_prize_fields {
inline constexpr const char* letter = "letter";
}  // namespace hud_prize_fields
