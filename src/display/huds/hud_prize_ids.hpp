#pragma once
// The ids hud_prize answers on "ProjectEvent.CHANGE_SCREEN": the daily prize's cells.
namespace hud_prize_ids {
inline constexpr const char* set_letter_prize_bonus = "set_letter_prize_bonus";
}  // namespace hud_prize_ids

// The bag keys hud_prize keeps.
namespace hud_prize_keys {
// integer, stored: the day (1 to 7) of the next daily-prize game
inline constexpr const char* bonus_day = "bonus_day";
// integer: the cells of the prize card touched in this game
inline constexpr const char* items_scratchs = "items_scratchs";
// boolean, stored: a daily-prize game has been played
inline constexpr const char* play_for_bonus = "play_for_bonus";
// integer: the coins won in this daily-prize game
inline constexpr const char* prize_coins_get = "prize_coins_get";
// integer: the day (1 to 7) that was played
inline constexpr const char* prize_day = "prize_day";
// integer: which prize icon the result panel shows
inline constexpr const char* show_icon_prize = "show_icon_prize";
// boolean: the daily-prize game was won by spelling BONUS
inline constexpr const char* winner_of_bonus = "winner_of_bonus";
}  // namespace hud_prize_keys

// The field of `set_letter_prize_bonus`: the letter scratched.
namespace hud_prize_fields {
inline constexpr const char* letter = "letter";
}  // namespace hud_prize_fields
