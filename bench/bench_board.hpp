#pragma once
// The set-up the board benchmarks share: the game's state as a fresh run has it and the built
// assets loaded as the board needs them.
#include <memory>

#include "engine/assets/asset_loader.hpp"
#include "engine/runtime.hpp"
#include "events/EventCentral.hpp"
#include "events/GlobalObjects.hpp"
#include "managers/manager_vars.hpp"

namespace bench_board {

// An empty bus and an empty bag: at the start and the end of each benchmark.
inline void fresh_game_state() {
    EventCentral::getInstance().reset();
    GlobalObjects::datos.clear();
}

// Into the current runtime, the built assets, textures known by size only: labels lay out their
// real glyphs. Into the bag, the game's entries, the balls' texture and the screen size.
inline void load_board(int w, int h) {
    auto store = std::make_shared<engine::asset_store>();
    engine::sizes_only_texture_factory textures;
    engine::asset_loader loader(*store, textures);
    loader.enqueue_app_folders(WENDRAKE_BINARY_DIR);
    loader.load_all(nullptr);
    engine::runtime::set_assets(store);
    auto& d = GlobalObjects::datos;
    manager_vars::write_entries(d);
    d.set("texture_globos", engine::value::of(std::const_pointer_cast<engine::texture>(store->get_texture("globos"))));
    d.set("screenWidth", w);
    d.set("screenHeight", h);
}

}  // namespace bench_board
