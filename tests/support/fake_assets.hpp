#pragma once
// Assets for tests that run without a renderer: textures known by name and size, and fonts whose
// every glyph is a cell of fixed width, so that layouts can be reasoned about by counting.
#include <memory>
#include <string>

#include "engine/assets/asset_store.hpp"
#include "engine/text/font.hpp"

namespace test_support {

// Printable ASCII and U+FFFD; each glyph `advance` wide, a bitmap of (advance - 2) by `size`.
// ascent = size, descent = -size/4, line height = size * 5/4.
std::shared_ptr<engine::font> grid_font(const std::string& name, int size = 20, int advance = 10,
                                        bool with_replacement = true);

// A store with the widgets' textures and a grid font under every label font name, installed as
// The run's asset store; `texture_globos` is put in the data bag as the constant tables would.
std::shared_ptr<engine::asset_store> install_fake_assets();

}  // namespace test_support
