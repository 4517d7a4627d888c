#pragma once
// The lookups of the level being played that many components repeat: the data bag itself, the
// goal of a level, whether the single-player board is the one in play, whether a board takes a
// pick, the first empty ring of the answer row, and a list of the bag to change in place.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "cloud/cloud_model.hpp"
#include "engine/bag.hpp"
#include "events/GlobalObjects.hpp"
#include "managers/level_tables_keys.hpp"
#include "managers/manager_levels_ids.hpp"
#include "screens/zamp_game_single_ids.hpp"

namespace level_state {

inline engine::bag& datos() {
    return GlobalObjects::datos;
}

// The words level `level` of path `path` asks for.
inline std::int64_t goal(std::int64_t path, std::int64_t level) {
    return datos().get_int(level_tables_keys::of(path, level_tables_keys::_goal_, level));
}

// The goal of the level in play.
inline std::int64_t current_goal() {
    return goal(datos().get_int(manager_levels_keys::current_path),
                datos().get_int(manager_levels_keys::current_level));
}

// Whether the board in play is the single-player one (not a challenge's).
inline bool single_board() {
    return datos().get_text(manager_levels_keys::board_type_game) == zamp_game_single_ids::SINGLE;
}

// A level that the map holds: paths 1 to 4, levels 1 to 50. Nothing else is played, paid or
// written as progress.
inline constexpr std::int64_t path_count = cloud::path_count, levels_per_path = cloud::levels_per_path;
inline bool playable_level(std::int64_t path, std::int64_t level) {
    return path >= 1 && path <= path_count && level >= 1 && level <= levels_per_path;
}
inline bool current_level_playable() {
    return playable_level(datos().get_int(manager_levels_keys::current_path),
                          datos().get_int(manager_levels_keys::current_level));
}

// Whether a board takes a pick now: play is on, no row is being checked and the game is not paused.
inline bool picks_open() {
    const auto& d = datos();
    return d.get_bool(manager_levels_keys::jugando) && !d.get_bool(manager_levels_keys::verificando) &&
           !d.get_bool(manager_levels_keys::pause);
}

// The first ring of the answer row that holds no letter yet, or the row's size when it is full.
// A ring is empty when it holds the empty text; any other value counts as filled.
inline std::size_t first_empty_ring(const engine::list& row) {
    std::size_t p = 0;
    while (p < row.size() && !(row[p].is_text() && row[p].as_text().empty())) ++p;
    return p;
}

// A list of the bag, made when absent, so that it can be changed in place.
inline std::shared_ptr<engine::list> bag_list(std::string_view key) {
    auto l = datos().get_list(key);
    if (!l) {
        datos().set(key, engine::value::make_list());
        l = datos().get_list(key);
    }
    return l;
}

}  // namespace level_state
