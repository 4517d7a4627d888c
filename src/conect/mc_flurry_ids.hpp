#pragma once
// The ids mc_flurry answers on "ProjectEvent.FLURRY": the analytics service.
namespace mc_flurry_ids {
inline constexpr const char* set_flurry = "set_flurry";
}  // namespace mc_flurry_ids
