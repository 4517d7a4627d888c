#pragma once
// The root object of the display. For now it holds the one asset store of the run, from which
// pictures take their textures, labels their fonts and the sound manager its sounds; the splash,
// the loading bar and the stage object join it later.
#include <memory>

#include "engine/assets/asset_store.hpp"

class Root_app {
public:
    // The run's asset store; an empty one until `set_assets` (lookups then fail with a line on stderr).
    static engine::asset_store& assets();
    static void set_assets(std::shared_ptr<engine::asset_store> store);
};
