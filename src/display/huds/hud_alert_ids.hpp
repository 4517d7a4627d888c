#pragma once
// The bag keys hud_alert keeps: the word verdict's banner.
namespace hud_alert_keys {
inline constexpr const char* multiplier = "multiplier";
inline constexpr const char* rowns = "rowns";
inline constexpr const char* soundres = "soundres";
}  // namespace hud_alert_keys
