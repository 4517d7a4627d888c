#pragma once
// The ids mc_endbox answers on "ProjectEvent.CHANGE_SCREEN": the end-of-path box.
namespace mc_endbox_ids {
inline constexpr const char* show_endpath_box = "show_endpath_box";
}  // namespace mc_endbox_ids

// The field of `show_endpath_box`.
namespace mc_endbox_fields {
inline constexpr const char* value = "value";
}  // namespace mc_endbox_fields
