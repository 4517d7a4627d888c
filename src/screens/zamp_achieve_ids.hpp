#pragma once
// The bag keys zamp_achieve keeps: the achievements screen.
namespace zamp_achieve_keys {
// boolean: the achievements screen is open (its trophies pulse only then)
inline constexpr const char* achievements_on = "achievements_on";
// integer: the earned achievements, counted at every opening
inline constexpr const char* total_achievements = "total_achievements";
}  // namespace zamp_achieve_keys
