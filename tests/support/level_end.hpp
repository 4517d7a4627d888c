#pragma once
// What the level-end tests share: the harness with the built pictures at their real sizes, the
// packaged particle settings, and a stand-in for the alert layer's openings, which only calls
// the panel's `init` for the id that opens it and logs the openings in order.
#include <memory>
#include <string>
#include <vector>

#include "display/keyboard/word_files.hpp"
#include "engine/bag.hpp"
#include "engine/runtime.hpp"
#include "support/built_textures.hpp"
#include "support/harness.hpp"

namespace test_support {

struct level_end_assets {
    level_end_assets() : previous_root(word_files::root()) {
        install_built_textures();
        word_files::set_root(std::filesystem::path(WENDRAKE_SOURCE_DIR) / "assets");
    }
    ~level_end_assets() {
        word_files::set_root(previous_root);
        engine::runtime::set_assets(nullptr);
    }
    std::filesystem::path previous_root;
};

}  // namespace test_support
