#pragma once
// The local store's keys the cloud client owns.
namespace secret_keeper_keys {
inline constexpr const char* cloud_secret_ = "cloud_secret_";  // + the user key
}  // namespace secret_keeper_keys
