#pragma once
// The ids menu_paths answers on "ProjectEvent.CHANGE_SCREEN": the path buttons.
namespace menu_paths_ids {
inline constexpr const char* update_paths_buttons = "update_paths_buttons";
}  // namespace menu_paths_ids

// The bag keys menu_paths keeps.
namespace menu_paths_keys {
// real "path_P_progres", between the prefix and the suffix below: the width of path P's progress
// bar, 2.2 design pixels per completed level
inline constexpr const char* path_ = "path_";
inline constexpr const char* _progres = "_progres";
// boolean: the path selector's first item has taken the selection
inline constexpr const char* path_item_activo = "path_item_activo";
// boolean: the path scroller is scrolling, so an item's touch is not a tap
inline constexpr const char* scrolling_paths = "scrolling_paths";
}  // namespace menu_paths_keys
