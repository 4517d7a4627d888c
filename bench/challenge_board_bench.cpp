// Board logic of a challenge turn: the physics step, the speed correction over the body table and
// the pictures that follow the bodies, for the 30 balls of a turn, over the frames of the longest
// turn (two minutes), with the re-lettering at the hidden walls as in play. The result carries the
// mean frame's share of 16.7 ms.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench_board.hpp"
#include "display/elements/mc_world_multiplayer.hpp"
#include "engine/runtime.hpp"
#include "events/GlobalObjects.hpp"

namespace {

constexpr int W = 654, H = 1163;

void challenge_frame(benchmark::State& state) {
    bench_board::fresh_game_state();
    auto clock = std::make_shared<engine::manual_wall_clock>();
    engine::runtime rt(W, H, clock);
    bench_board::load_board(W, H);
    auto& d = GlobalObjects::datos;
    d.set("board_type_game", "MULTIPLAYER");
    d.set("anagram_letters", engine::value::make_list({"W", "O", "R", "D"}));
    d.set("jugando", true);

    auto world = engine::make<mc_world_multiplayer>();
    rt.stage().add_child(world);
    world->init();
    for (int id = 0; id < 30; ++id) world->addBall_normal(id);
    rt.add_frame_listener([&](float) { world->loop(); });

    for (auto _ : state) rt.step();
    state.counters["balls"] = static_cast<double>(world->Holder->num_children());
    // Seconds per frame over 16.7 ms, as a percentage.
    state.counters["frame_share_%"] =
        benchmark::Counter(16.7e-3 / 100, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    bench_board::fresh_game_state();
}

}  // namespace

// The longest turn, two minutes at 60 frames a second.
BENCHMARK(challenge_frame)->Iterations(60 * 120);
