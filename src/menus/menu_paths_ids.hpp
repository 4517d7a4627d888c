#pragma once
// The ids menu_paths answers on "ProjectEvent.CHANGE_SCREEN": the path buttons.
namespace menu_paths_ids {
inline constexpr const char* update_paths_buttons = "update_paths_buttons";
}  // namespace menu_paths_ids

// The bag keys menu_paths keeps.
namespace menu_paths_keys {
// boolean: the path selector's first item has taken the selection
inline constexpr const char* path_item_activo = "path_item_activo";
// boolean: the path scroller is scrolling, so an item's touch is not a tap
inline constexpr const char* scrolling_paths = "scrolling_paths";
}  // namespace menu_paths_keys
