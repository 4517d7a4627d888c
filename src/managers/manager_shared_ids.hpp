/*
 * Holds the strings that senders, `manager_shared::handle` and the key table must agree on. Five
 * have their own entry in the handler's table; the others work only because some stored key names
 * them as its save id.
 */
#pragma once
// The ids manager_shared answers on "ProjectEvent.SHARED_EVENT": the save ids, each naming a group of stored keys
// written together.
namespace manager_shared_ids {
inline constexpr const char* get_total_score = "get_total_score";
// Has no group of keys: it loads the store into the bag.
inline constexpr const char* init_app = "init_app";
inline constexpr const char* save_achieves = "save_achieves";
inline constexpr const char* save_challenge_won = "save_challenge_won";
inline constexpr const char* save_coins = "save_coins";
inline constexpr const char* save_lives = "save_lives";
inline constexpr const char* save_locked = "save_locked";
inline constexpr const char* save_match_options = "save_match_options";
inline constexpr const char* save_player_rate_game = "save_player_rate_game";
inline constexpr const char* save_powewups = "save_powewups";
inline constexpr const char* save_sound = "save_sound";
inline constexpr const char* save_startutorial = "save_startutorial";
// Handled apart from the plain group save, because the time is stamped by the manager and not read
// from the bag.
inline constexpr const char* save_time_daily = "save_time_daily";
inline constexpr const char* save_username = "save_username";
inline constexpr const char* save_won = "save_won";
}  // namespace manager_shared_ids
