#pragma once
// The ids manager_lives answers on "ProjectEvent.LIVES_EVENT": the lives.
namespace manager_lives_ids {
inline constexpr const char* init_lives = "init_lives";
inline constexpr const char* remove_live = "remove_live";
inline constexpr const char* update_lives = "update_lives";
}  // namespace manager_lives_ids

// The bag keys manager_lives keeps.
namespace manager_lives_keys {
// integer, stored: the lives left to start a level or a turn with
inline constexpr const char* lives = "lives";
}  // namespace manager_lives_keys
