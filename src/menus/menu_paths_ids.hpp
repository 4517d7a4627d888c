#pragma once
// The ids menu_paths answers on "ProjectEvent.CHANGE_SCREEN": the path buttons.
namespace menu_paths_ids {
inline constexpr const char* update_paths_buttons = "update_paths_buttons";
}  // namespace menu_paths_ids
