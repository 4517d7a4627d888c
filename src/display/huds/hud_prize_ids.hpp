#pragma once
// The ids hud_prize answers on "ProjectEvent.CHANGE_SCREEN": the daily prize's cells.
namespace hud_prize_ids {
inline constexpr const char* set_letter_prize_bonus = "set_letter_prize_bonus";
}  // namespace hud_prize_ids
