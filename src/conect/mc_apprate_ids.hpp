#pragma once
// The ids mc_apprate answers on "ProjectEvent.CHANGE_SCREEN": the store page and the message to us.
namespace mc_apprate_ids {
inline constexpr const char* message_us = "message_us";
inline constexpr const char* rate_app_game = "rate_app_game";
}  // namespace mc_apprate_ids
