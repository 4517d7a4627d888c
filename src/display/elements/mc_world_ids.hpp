#pragma once
// The ids mc_world answers on "ProjectEvent.SELECT_FICHA": a ball leaving the board.
namespace mc_world_ids {
inline constexpr const char* destroy = "destroy";
inline constexpr const char* removeGraphics = "removeGraphics";
inline constexpr const char* removePhysic = "removePhysic";
}  // namespace mc_world_ids

// The bag keys mc_world keeps.
namespace mc_world_keys {
// real: seconds between ball launches on a "BUBBLES" board
inline constexpr const char* create_bubble = "create_bubble";
// real: seconds between ball launches on a "FIREWORKS" board
inline constexpr const char* create_fire = "create_fire";
// real: seconds between ball launches on a "HERO" board
inline constexpr const char* create_hero = "create_hero";
}  // namespace mc_world_keys
