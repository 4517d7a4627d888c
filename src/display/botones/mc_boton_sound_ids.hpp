#pragma once
// The ids mc_boton_sound answers on "ProjectEvent.CHANGE_SCREEN": the sound switch.
namespace mc_boton_sound_ids {
inline constexpr const char* bot_sound_off = "bot_sound_off";
inline constexpr const char* bot_sound_on = "bot_sound_on";
}  // namespace mc_boton_sound_ids
