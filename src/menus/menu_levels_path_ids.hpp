#pragma once
// The ids menu_levels_path answers on "ProjectEvent.CARGAR_DATOS": the friends on a path's map.
namespace menu_levels_path_ids {
inline constexpr const char* check_pos_friend = "check_pos_friend";
inline constexpr const char* posy = "posy";
inline constexpr const char* set_friends_progress = "set_friends_progress";
}  // namespace menu_levels_path_ids
