#pragma once
// The bag keys mc_boton_level keeps: a level button's hand-over to the level and back to the map.
namespace mc_boton_level_keys {
// boolean: the map plays its advance animation when it next opens
inline constexpr const char* anim_level_map = "anim_level_map";
// integer: the level button last opened on the map; 0 for none
inline constexpr const char* current_pos_bot_level = "current_pos_bot_level";
// boolean: the level in play still pays coins
inline constexpr const char* get_coins = "get_coins";
// boolean: the map's current (frontier) button has been found
inline constexpr const char* level_continue = "level_continue";
// real: the y of the map's current button, where the map scrolls to
inline constexpr const char* menu_posY = "menu_posY";
// boolean: the level in play is the player's frontier level
inline constexpr const char* play_for_anim_map = "play_for_anim_map";
// real: the x of the map's current button, where the player's picture stands
inline constexpr const char* player_profile_X = "player_profile_X";
// real: the y of the map's current button, where the player's picture stands
inline constexpr const char* player_profile_Y = "player_profile_Y";
// boolean: the level map is scrolling, so a button's touch is not a tap
inline constexpr const char* scrolling = "scrolling";
}  // namespace mc_boton_level_keys
