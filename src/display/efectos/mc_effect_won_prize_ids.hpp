#pragma once
// The id the prize's end panel sends on "ProjectEvent.WON_EFFECT"; mc_effect_won_prize hears any id
// there.
namespace mc_effect_won_prize_ids {
inline constexpr const char* init_explode = "init_explode";
}  // namespace mc_effect_won_prize_ids
