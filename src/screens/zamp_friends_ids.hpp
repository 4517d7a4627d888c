#pragma once
// The friends screen's ids (its list's invite button, its rows' drag notice) and the bag key that
// its list owns. The chosen friend goes to the cloud connector under its keys (mc_app42_keys).
namespace zamp_friends_ids {
inline constexpr const char* bot_invite = "bot_invite";
inline constexpr const char* close_friends = "close_friends";
inline constexpr const char* pos_friends = "pos_friends";
}  // namespace zamp_friends_ids

namespace zamp_friends_keys {
// boolean: the friends list is scrolling, so a row's touch is not a tap
inline constexpr const char* scrolling_friends = "scrolling_friends";
}  // namespace zamp_friends_keys
