// The cost of one frame of tweens with as many running as a busy screen has.
#include <benchmark/benchmark.h>

#include "engine/display/node.hpp"
#include "engine/tween/tween_engine.hpp"

static void BM_TweenFrame(benchmark::State& state) {
    engine::tween_engine te;
    std::vector<std::shared_ptr<engine::node>> nodes;
    for (int i = 0; i < state.range(0); ++i) {
        nodes.push_back(engine::make<engine::node>());
        te.to(nodes.back(), 1e6f, {{"x", 100}, {"alpha", 0.5f}});
    }
    for (auto _ : state) te.advance(1.0f / 60);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TweenFrame)->Arg(50)->Arg(500);
