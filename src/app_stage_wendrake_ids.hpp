#pragma once
// The navigator's ids on "ProjectEvent.CHANGE_SCREEN": the screens it opens and the overlays it
// closes; and the values of `activo_back_boton` (BACK_...): what the back key does where the
// player is.
namespace app_stage_wendrake_ids {
inline constexpr const char* BACK_ = "BACK_";
inline constexpr const char* BACK_ACHIEVE = "BACK_ACHIEVE";
inline constexpr const char* BACK_EXIT = "BACK_EXIT";
inline constexpr const char* BACK_GAME = "BACK_GAME";
inline constexpr const char* BACK_HOME = "BACK_HOME";
inline constexpr const char* BACK_OPTIONS = "BACK_OPTIONS";
inline constexpr const char* BACK_TUTORIAL = "BACK_TUTORIAL";
inline constexpr const char* close_achieve = "close_achieve";
inline constexpr const char* close_friends = "close_friends";
inline constexpr const char* close_options = "close_options";
inline constexpr const char* close_settings = "close_settings";
inline constexpr const char* go_open_challenges = "go_open_challenges";
inline constexpr const char* open_achieve = "open_achieve";
inline constexpr const char* open_challenges = "open_challenges";
inline constexpr const char* open_friends = "open_friends";
inline constexpr const char* open_game = "open_game";
inline constexpr const char* open_home = "open_home";
inline constexpr const char* open_levels = "open_levels";
inline constexpr const char* open_options = "open_options";
inline constexpr const char* open_prizes = "open_prizes";
inline constexpr const char* open_settings = "open_settings";
inline constexpr const char* open_tutorial = "open_tutorial";
}  // namespace app_stage_wendrake_ids

// The bag key the navigator keeps: which screen the device's back key answers for.
namespace app_stage_wendrake_keys {
// text: the back state, what the device's back key does now
inline constexpr const char* activo_back_boton = "activo_back_boton";
}  // namespace app_stage_wendrake_keys
