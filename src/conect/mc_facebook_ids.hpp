#pragma once
// The social-network connector's ids on "ProjectEvent.FACEBOOK", the bag keys it owns and the
// values of `facebook_connect_type` that it tells apart. The previous key goes to the cloud
// connector under its own key (mc_app42_keys::old_key).
namespace mc_facebook_ids {
inline constexpr const char* CHALLENGES = "CHALLENGES";
inline constexpr const char* LEVELS = "LEVELS";
inline constexpr const char* conectar = "conectar";
inline constexpr const char* friends = "friends";
inline constexpr const char* get_friends_levels = "get_friends_levels";
inline constexpr const char* share_facebook_levels = "share_facebook_levels";
inline constexpr const char* share_friends = "share_friends";
inline constexpr const char* traer_amigos = "traer_amigos";
}  // namespace mc_facebook_ids

namespace mc_facebook_keys {
// boolean, stored: the player signed in with the social network
inline constexpr const char* connect_facebook = "connect_facebook";
inline constexpr const char* datos = "datos";
// text: what the social sign-in was started for ("CHALLENGES")
inline constexpr const char* facebook_connect_type = "facebook_connect_type";
// boolean: the first profile answer of the run has been taken
inline constexpr const char* login_facebbok = "login_facebbok";
// text, stored: the address of the player's picture
inline constexpr const char* photo = "photo";
// text, stored: the player's name
inline constexpr const char* username = "username";
}  // namespace mc_facebook_keys
