// The cost of laying out label texts in a baked font: a ball's letter and a help text with spans.
#include <benchmark/benchmark.h>

#include "engine/assets/asset_loader.hpp"
#include "engine/text/markup.hpp"
#include "engine/text/text_layout.hpp"

namespace {
// The store is static and filled on the first call only; later calls just look the name up. The
// callers fetch their font before their timed loop, so loading is not in the result, and they test
// it for null.
std::shared_ptr<const engine::font> load_font(const char* name) {
    static engine::asset_store store;
    static engine::sizes_only_texture_factory textures;
    static bool loaded = false;
    if (!loaded) {
        engine::asset_loader loader(store, textures);
        loader.enqueue(std::string(WENDRAKE_BINARY_DIR) + "/fonts/1x", engine::asset_kind::font);
        loader.load_all(nullptr);
        loaded = true;
    }
    return store.get_font(name);
}
}  // namespace

// The styled text is made once outside the loop, so the layout alone is timed.
static void BM_LayoutLetter(benchmark::State& state) {
    auto f = load_font("myriad_90");
    if (!f) return state.SkipWithError("fonts not built");
    auto text = engine::plain_text("W");
    for (auto _ : state)
        benchmark::DoNotOptimize(
            engine::layout_text(*f, text, {-50, -60, 100, 120}, engine::h_align::center, 0xFFFFFF));
}
BENCHMARK(BM_LayoutLetter);

// Here the markup is parsed inside the loop, so the time is that of parsing and layout together,
// as for a text that is set anew.
static void BM_LayoutHelpText(benchmark::State& state) {
    auto f = load_font("myriad_vector_50");
    if (!f) return state.SkipWithError("fonts not built");
    const char* help =
        "Spell <font color=\"#F3217A\">five words</font> before the clock runs out.\n"
        "Tap the balls in order; a <font color=\"#84C64D\">full row</font> is checked at once.";
    for (auto _ : state) {
        auto styled = engine::parse_markup(help);
        benchmark::DoNotOptimize(
            engine::layout_text(*f, styled, {-250, -150, 500, 300}, engine::h_align::center, 0x2FC5DE));
    }
}
BENCHMARK(BM_LayoutHelpText);
