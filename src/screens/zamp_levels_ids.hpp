#pragma once
// The ids zamp_levels answers on "ProjectEvent.CHANGE_SCREEN": the level map's own commands.
namespace zamp_levels_ids {
inline constexpr const char* connect_facebook_levels = "connect_facebook_levels";
inline constexpr const char* open_level_path = "open_level_path";
inline constexpr const char* share_facebook_levels = "share_facebook_levels";
}  // namespace zamp_levels_ids

// The field of `open_level_path`: the path to open.
namespace zamp_levels_fields {
inline constexpr const char* value = "value";
}  // namespace zamp_levels_fields
