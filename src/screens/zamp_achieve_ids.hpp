#pragma once
// The bag keys zamp_achieve keeps: the achievements screen.
namespace zamp_achieve_keys {
inline constexpr const char* achievements_on = "achievements_on";
inline constexpr const char* total_achievements = "total_achievements";
}  // namespace zamp_achieve_keys
