#pragma once
// The ids hud_single answers on "ProjectEvent.CHANGE_SCREEN": the level heads-up display.
namespace hud_single_ids {
inline constexpr const char* show_aros = "show_aros";
}  // namespace hud_single_ids

// The bag keys hud_single keeps.
namespace hud_single_keys {
inline constexpr const char* achv_samecolor = "achv_samecolor";
inline constexpr const char* count_to_rate = "count_to_rate";
inline constexpr const char* the_word_day_letters_ = "the_word_day_letters_";
inline constexpr const char* word_day_played = "word_day_played";
}  // namespace hud_single_keys
