#pragma once
// The fake assets plus every texture that the build made, known by its real size, so that taps
// land where the pictures are. Needs WENDRAKE_BINARY_DIR, as the test programs define it.
#include <filesystem>
#include <memory>

#include "engine/assets/asset_loader.hpp"
#include "support/fake_assets.hpp"

namespace test_support {

inline std::shared_ptr<engine::asset_store> install_built_textures() {
    auto store = install_fake_assets();
    static engine::sizes_only_texture_factory sizes;
    engine::asset_loader loader(*store, sizes);
    loader.enqueue(std::filesystem::path(WENDRAKE_BINARY_DIR) / "textures" / "1x", engine::asset_kind::texture);
    loader.load_all(nullptr);
    return store;
}

}  // namespace test_support
