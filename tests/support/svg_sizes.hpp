#pragma once
// Adds every packaged SVG picture to an asset store as a texture known by name and size only, so
// that headless layouts and hit tests see the pictures' real sizes.
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <string>

#include "engine/assets/asset_store.hpp"

namespace test_support {

inline void add_svg_textures(engine::asset_store& store, const std::filesystem::path& folder) {
    const std::regex size_re(R"re(<svg[^>]*width="([0-9.]+)"[^>]*height="([0-9.]+)")re");
    for (const auto& e : std::filesystem::directory_iterator(folder)) {
        if (e.path().extension() != ".svg") continue;
        std::ifstream in(e.path());
        std::stringstream all;
        all << in.rdbuf();
        const std::string text = all.str();
        std::smatch m;
        if (!std::regex_search(text, m, size_re)) continue;
        const std::string name = e.path().stem().string();
        if (store.has_texture(name)) continue;
        auto t = std::make_shared<engine::texture>();
        t->name = name;
        t->width = static_cast<int>(std::stof(m[1]));
        t->height = static_cast<int>(std::stof(m[2]));
        store.add_texture(name, t);
    }
}

}  // namespace test_support
