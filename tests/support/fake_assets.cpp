/*
 * Builds fonts and textures from numbers alone, reading no image or font file. The font builder
 * writes a description as JSON and passes it to the engine's own parser, with an atlas that has a
 * name and size but no pixels set here. The installer registers such fonts and textures in a new
 * store, makes it the runtime's, and puts one texture in the global data bag.
 */
#include "support/fake_assets.hpp"

#include <nlohmann/json.hpp>

#include "engine/runtime.hpp"
#include "events/GlobalObjects.hpp"
#include "managers/manager_vars_ids.hpp"

namespace test_support {

std::shared_ptr<engine::font> grid_font(const std::string& name, int size, int advance, bool with_replacement) {
    nlohmann::json j;
    j["size"] = size;
    j["ascent"] = size;
    j["descent"] = -size / 4;
    j["line_height"] = size * 5 / 4;
    j["glyphs"] = nlohmann::json::array();
    // Cell n sits at column n % 32, row n / 32: with the default sizes 'A' is n = 33, so x = 10
    // and y = 20. The space keeps its advance but has an empty bitmap.
    auto add = [&](unsigned c, int n) {
        j["glyphs"].push_back({{"c", c},
                               {"x", (n % 32) * advance},
                               {"y", (n / 32) * size},
                               {"w", c == ' ' ? 0 : advance - 2},
                               {"h", c == ' ' ? 0 : size},
                               {"xo", 1},
                               {"yo", 0},
                               {"adv", advance}});
    };
    int n = 0;
    for (unsigned c = 0x20; c < 0x7F; ++c) add(c, n++);
    // Lands on n = 95, the last cell of the third row, within the atlas's four.
    if (with_replacement) add(0xFFFD, n++);
    auto atlas = std::make_shared<engine::texture>();
    atlas->name = name;
    atlas->width = 32 * advance;
    atlas->height = 4 * size;
    std::string err;
    return engine::font::parse(name, j.dump(), atlas, err);
}

std::shared_ptr<engine::asset_store> install_fake_assets() {
    auto store = std::make_shared<engine::asset_store>();
    auto tex = [&](const std::string& name, int w, int h) {
        auto t = std::make_shared<engine::texture>();
        t->name = name;
        t->width = w;
        t->height = h;
        store->add_texture(name, t);
        return t;
    };
    auto globos = tex("globos", 120, 120);
    tex("loader", 96, 96);
    tex("icon_coins", 56, 56);
    tex("bot_sound_1", 110, 110);
    tex("bot_sound_2", 110, 110);
    tex("line_letter", 56, 10);
    for (const char* f : {"myriad_25", "myriad_30", "myriad_40", "myriad_50", "myriad_90", "myriad_200", "soopa_90",
                          "tutano_35", "myriad_vector_50"})
        store->add_font(f, grid_font(f));
    engine::runtime::set_assets(store);
    GlobalObjects::datos.set(manager_vars_keys::texture_globos, engine::value::of(globos));
    return store;
}

}  // namespace test_support
