// Board logic for each mechanic at its largest level (most balls, highest speed): the physics
// step, the board's loop over its balls and the pictures that follow the bodies, with the
// launch's chains and volleys running as in play, over the frames of a long level (two minutes
// from the start of play, as a relaxed player takes them). Each result carries the mean frame's
// share of 16.7 ms and the balls the board holds at the end.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>

#include "bench_board.hpp"
#include "display/elements/mc_world.hpp"
#include "engine/runtime.hpp"
#include "events/GlobalObjects.hpp"
#include "managers/manager_levels.hpp"
#include "screens/zamp_game_single_launch.hpp"

namespace {

constexpr int W = 720, H = 1280;

struct largest_level {
    int path = 1, level = 1, letters = 0;
};

// Per mechanic, the level of any path with the most balls.
std::map<std::string, largest_level> largest_levels(engine::bag& d) {
    std::map<std::string, largest_level> out;
    for (int path = 1; path <= 4; ++path)
        for (int level = 1; level <= 50; ++level) {
            auto r = manager_levels::row(path, level);
            if (!r.valid()) continue;
            const int letters = static_cast<int>(d.get_int(engine::key("level_", path, "_letters_", level)));
            auto& best = out[r.mechanic];
            if (letters > best.letters) best = {path, level, letters};
        }
    return out;
}

void board_frame(benchmark::State& state, const std::string& mechanic) {
    bench_board::fresh_game_state();
    auto clock = std::make_shared<engine::manual_wall_clock>();
    engine::runtime rt(W, H, clock);
    bench_board::load_board(W, H);
    auto& d = GlobalObjects::datos;
    const auto lv = largest_levels(d)[mechanic];
    d.set("current_path", lv.path);
    d.set("current_level", lv.level);
    d.set("mechanics", mechanic);
    d.set("level_letters", mechanic == "ANAGRAM" ? 8 : lv.letters);
    d.set("num_letters", 8);
    engine::list word, row;
    for (char c : std::string("ABCDEFGH")) word.emplace_back(std::string(1, c)), row.emplace_back("");
    d.set("anagram_letters", engine::value(word));
    d.set("word_letters", engine::value(row));
    d.set("jugando", true);

    auto screen = engine::make<engine::node>();
    rt.stage().add_child(screen);
    auto board = engine::make<mc_world>();
    screen->add_child(board);
    zamp_game_single_launch launch(board, screen);
    launch.listen();
    board->init();
    launch.lanzar_fichas();
    rt.add_frame_listener([&](float) { board->loop(); });

    for (auto _ : state) rt.step();
    state.counters["balls"] = static_cast<double>(board->Holder->num_children());
    state.counters["live_entries"] = static_cast<double>(
        std::count_if(board->ficha.begin(), board->ficha.end(), [](const auto& f) { return f.picture != nullptr; }));
    // Seconds per frame over 16.7 ms, as a percentage.
    state.counters["frame_share_%"] =
        benchmark::Counter(16.7e-3 / 100, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    bench_board::fresh_game_state();
}

}  // namespace

// Two minutes of play at 60 frames a second.
constexpr int level_frames = 60 * 120;
BENCHMARK_CAPTURE(board_frame, NORMAL, std::string("NORMAL"))->Iterations(level_frames);
BENCHMARK_CAPTURE(board_frame, DROP, std::string("DROP"))->Iterations(level_frames);
BENCHMARK_CAPTURE(board_frame, ANAGRAM, std::string("ANAGRAM"))->Iterations(level_frames);
BENCHMARK_CAPTURE(board_frame, HERO, std::string("HERO"))->Iterations(level_frames);
BENCHMARK_CAPTURE(board_frame, FIREWORKS, std::string("FIREWORKS"))->Iterations(level_frames);
BENCHMARK_CAPTURE(board_frame, BUBBLES, std::string("BUBBLES"))->Iterations(level_frames);
BENCHMARK_CAPTURE(board_frame, SHOOTING, std::string("SHOOTING"))->Iterations(level_frames);
