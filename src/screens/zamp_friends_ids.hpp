#pragma once
// The friends screen's ids (its list's invite button, its rows' drag notice) and the bag keys that
// its list and rows own.
namespace zamp_friends_ids {
inline constexpr const char* bot_invite = "bot_invite";
inline constexpr const char* close_friends = "close_friends";
inline constexpr const char* pos_friends = "pos_friends";
}  // namespace zamp_friends_ids

namespace zamp_friends_keys {
inline constexpr const char* match_friend_id = "match_friend_id";
inline constexpr const char* match_friend_name = "match_friend_name";
inline constexpr const char* match_friend_pic = "match_friend_pic";
inline constexpr const char* scrolling_friends = "scrolling_friends";
}  // namespace zamp_friends_keys
