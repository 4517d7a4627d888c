#pragma once
// The bag keys zamp_tutorial keeps: the tutorial.
namespace zamp_tutorial_keys {
// boolean, stored: the tutorial has been seen
inline constexpr const char* start_tutorial = "start_tutorial";
}  // namespace zamp_tutorial_keys
