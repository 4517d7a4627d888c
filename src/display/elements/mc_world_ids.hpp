#pragma once
// The ids mc_world answers on "ProjectEvent.SELECT_FICHA": a ball leaving the board.
namespace mc_world_ids {
inline constexpr const char* destroy = "destroy";
inline constexpr const char* removeGraphics = "removeGraphics";
inline constexpr const char* removePhysic = "removePhysic";
}  // namespace mc_world_ids
