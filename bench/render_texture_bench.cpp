// The drawn canvas: a frame of erase stamps as a scratching finger makes them, and the cost of
// drawing the map's buttons from their cached images against drawing them live.
#include <benchmark/benchmark.h>

#include "engine/display/image.hpp"
#include "engine/display/render_texture.hpp"

namespace {

// The argument is the number of erase stamps in a frame. Each pass lays the opaque grey picture
// down again first, so one pass's holes are covered before the next pass stamps; the time of that
// refill is part of the result.
void BM_EraseStampsPerFrame(benchmark::State& state) {
    engine::render_texture canvas("card", 400, 300, nullptr);
    engine::pixmap brush(40, 40, 0xFF000000);
    std::vector<engine::point> at;
    // The steps spread the stamps in a fixed pattern, the same in every run: for 40 stamps the
    // last, i = 39, lands at x = 273, y = 195.
    for (int i = 0; i < state.range(0); ++i)
        at.push_back({static_cast<float>(i * 7 % 360), static_cast<float>(i * 5 % 260)});
    for (auto _ : state) {
        canvas.draw(engine::pixmap(400, 300, 0xFFC0C0C0), 0, 0);
        canvas.stamp(brush, at, engine::blend_mode::erase);
        benchmark::DoNotOptimize(canvas.pixels().pixels.data());
    }
}
BENCHMARK(BM_EraseStampsPerFrame)->Arg(1)->Arg(10)->Arg(40);

// Counts triangles, three indices to each, and draws nothing, so the timing holds the walk through
// the nodes and no graphics work.
struct null_target : engine::render_target {
    std::size_t triangles = 0;
    void clear(std::uint32_t) override {}
    void draw_triangles(const engine::texture*, const std::vector<engine::vertex>&, const std::vector<int>& idx,
                        engine::blend_mode) override {
        triangles += idx.size() / 3;
    }
};

void BM_FiftyButtons(benchmark::State& state) {
    auto tex = std::make_shared<engine::texture>();
    tex->width = tex->height = 50;
    auto root = engine::make<engine::node>();
    for (int b = 0; b < 50; ++b) {
        auto button = engine::make<engine::node>();
        for (int i = 0; i < 12; ++i) button->add_child(engine::make<engine::image>(tex));
        // Argument 1 caches each button as one image; argument 0 leaves its twelve images to be
        // drawn live.
        if (state.range(0)) button->cache_as_image();
        root->add_child(button);
    }
    null_target t;
    for (auto _ : state) root->render(t, {}, 1.0f);
    benchmark::DoNotOptimize(t.triangles);
}
BENCHMARK(BM_FiftyButtons)->Arg(0)->Arg(1);

}  // namespace
