#pragma once
// The ids mc_flurry answers on "ProjectEvent.FLURRY": the analytics service.
namespace mc_flurry_ids {
inline constexpr const char* set_flurry = "set_flurry";
}  // namespace mc_flurry_ids

// The field of `set_flurry`: the name of the analytics event.
namespace mc_flurry_fields {
inline constexpr const char* user_info = "user_info";
}  // namespace mc_flurry_fields
