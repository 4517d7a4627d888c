#pragma once
// The bag keys hud_alert keeps: the word verdict's banner.
namespace hud_alert_keys {
// integer, 1 to 10: the score multiplier
inline constexpr const char* multiplier = "multiplier";
// integer: accepted words in a row, for the multiplier
inline constexpr const char* rowns = "rowns";
// integer: the verdict sound the layer plays next: 1 the correct-word sound, 2 the wrong-word one
inline constexpr const char* soundres = "soundres";
}  // namespace hud_alert_keys
