#pragma once
// The ids menu_paths answers on "ProjectEvent.CHANGE_SCREEN": the path buttons.
namespace menu_paths_ids {
inline constexpr const char* update_paths_buttons = "update_paths_buttons";
}  // namespace menu_paths_ids

// The bag keys menu_paths keeps.
namespace menu_paths_keys {
inline constexpr const char* path_item_activo = "path_item_activo";
inline constexpr const char* scrolling_paths = "scrolling_paths";
}  // namespace menu_paths_keys
