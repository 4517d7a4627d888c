#pragma once
// The local store's keys the cloud client owns.
namespace secret_keeper_keys {
// text, stored "cloud_secret_<user key>": the secret this device signs in with as that user
inline constexpr const char* cloud_secret_ = "cloud_secret_";
}  // namespace secret_keeper_keys
