#pragma once
// The ids hud_single answers on "ProjectEvent.CHANGE_SCREEN": the level heads-up display.
namespace hud_single_ids {
inline constexpr const char* show_aros = "show_aros";
}  // namespace hud_single_ids

// The bag keys hud_single keeps.
namespace hud_single_keys {
// integer, stored: the achievement counter of words spelt in one colour
inline constexpr const char* achv_samecolor = "achv_samecolor";
// integer: the level ends since the last rating prompt
inline constexpr const char* count_to_rate = "count_to_rate";
// text "the_word_day_letters_N" (N = 3 to 5): the word of the day of N letters
inline constexpr const char* the_word_day_letters_ = "the_word_day_letters_";
// boolean, loaded from the store and never saved: the word of the day has been spelt in this run
inline constexpr const char* word_day_played = "word_day_played";
}  // namespace hud_single_keys
