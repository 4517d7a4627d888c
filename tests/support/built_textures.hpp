#pragma once
// The fake assets plus every texture that the build made, known by its real size, so that taps
// land where the pictures are; optionally the built fonts too, so that texts take the room the
// game's faces take. Needs WENDRAKE_BINARY_DIR, as the test programs define it.
#include <filesystem>
#include <memory>

#include "engine/assets/asset_loader.hpp"
#include "support/fake_assets.hpp"

namespace test_support {

enum class built_fonts { grid, real };

inline std::shared_ptr<engine::asset_store> install_built_textures(built_fonts fonts = built_fonts::grid) {
    auto store = install_fake_assets();
    static engine::sizes_only_texture_factory sizes;
    engine::asset_loader loader(*store, sizes);
    const auto root = std::filesystem::path(WENDRAKE_BINARY_DIR);
    loader.enqueue(root / "textures" / "1x", engine::asset_kind::texture);
    if (fonts == built_fonts::real) loader.enqueue(root / "fonts" / "1x", engine::asset_kind::font);
    loader.load_all(nullptr);
    return store;
}

}  // namespace test_support
