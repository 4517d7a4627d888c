#pragma once
// The ids mc_lives_coins answers on "ProjectEvent.LIVES_EVENT": the coin bar.
namespace mc_lives_coins_ids {
inline constexpr const char* update_coins = "update_coins";
}  // namespace mc_lives_coins_ids
