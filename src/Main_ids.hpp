#pragma once
// The bag keys the start-up writes once: the design stage's size.
namespace Main_keys {
inline constexpr const char* screenHeight = "screenHeight";
inline constexpr const char* screenWidth = "screenWidth";
}  // namespace Main_keys
