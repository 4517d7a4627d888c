#pragma once
// The ids hud_single answers on "ProjectEvent.CHANGE_SCREEN": the level heads-up display.
namespace hud_single_ids {
inline constexpr const char* show_aros = "show_aros";
}  // namespace hud_single_ids
