#pragma once
// The ids mc_networkinfo answers on "ProjectEvent.NETWORK_INFO": the network check.
namespace mc_networkinfo_ids {
inline constexpr const char* check_open_challenges = "check_open_challenges";
}  // namespace mc_networkinfo_ids

// The bag keys mc_networkinfo keeps.
namespace mc_networkinfo_keys {
// boolean: the device is online
inline constexpr const char* network = "network";
}  // namespace mc_networkinfo_keys
