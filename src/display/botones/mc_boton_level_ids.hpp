#pragma once
// The bag keys mc_boton_level keeps: a level button's hand-over to the level and back to the map.
namespace mc_boton_level_keys {
inline constexpr const char* anim_level_map = "anim_level_map";
inline constexpr const char* current_pos_bot_level = "current_pos_bot_level";
inline constexpr const char* get_coins = "get_coins";
inline constexpr const char* level_continue = "level_continue";
inline constexpr const char* menu_posY = "menu_posY";
inline constexpr const char* play_for_anim_map = "play_for_anim_map";
inline constexpr const char* player_profile_X = "player_profile_X";
inline constexpr const char* player_profile_Y = "player_profile_Y";
inline constexpr const char* scrolling = "scrolling";
}  // namespace mc_boton_level_keys
