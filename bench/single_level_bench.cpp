// A level of each mechanic played headless by the robot through the whole game, with the game
// logic of every frame timed (input, timers, tweens, physics, handlers; no drawing): the mean and
// the worst frame per mechanic.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>

#include "Main.hpp"
#include "app/play_level.hpp"
#include "app/robot_player.hpp"
#include "app_stage_wendrake.hpp"
#include "display/alertas/alert_game.hpp"
#include "display/keyboard/word_files.hpp"
#include "engine/assets/asset_loader.hpp"
#include "engine/audio/recording_audio.hpp"
#include "engine/runtime.hpp"
#include "events/EventCentral.hpp"
#include "events/GlobalObjects.hpp"
#include "screens/zamp_game_single.hpp"

namespace {

// 36000 frames, ten minutes at 60 frames a second; a robot still unfinished by then makes the run
// count as failed.
constexpr int level_frame_cap = 60 * 60 * 10;

// Filled up across runs: play_once adds to the sums and keeps the larger worst time, so one object
// can gather several levels.
struct frame_times {
    double total_us = 0, worst_us = 0;
    int frames = 0;
};

// One whole level, from "open_game" to the end of its level-end chain, in a fresh game.
bool play_once(int path, int level, frame_times& out) {
    // The event centre and the global data outlive a run, so they are emptied before the game is
    // built and again after it is taken down.
    EventCentral::getInstance().reset();
    GlobalObjects::datos.clear();
    auto clock = std::make_shared<engine::manual_wall_clock>();
    engine::runtime rt(720, 1280, clock);
    // A fixed seed starts the runtime's random numbers at the same point in each run, so that the
    // repetitions are comparable.
    rt.random().reseed(7);
    Main app(rt, 720, 1280);
    auto store = std::make_shared<engine::asset_store>();
    static engine::sizes_only_texture_factory sizes;
    engine::asset_loader loader(*store, sizes);
    loader.enqueue_app_folders(WENDRAKE_BINARY_DIR);
    loader.load_all(nullptr);
    engine::runtime::set_assets(store);
    word_files::set_root(std::filesystem::path(WENDRAKE_SOURCE_DIR) / "assets");
    auto scene = std::make_shared<app_stage_wendrake>(engine::kv_store::open_in_memory(),
                                                      std::make_shared<engine::recording_audio>());
    rt.stage().add_child(scene);
    // The level is asked for only once the scene is on the stage and the assets and word files are
    // in place.
    play_level(path, level, "relax");
    bool finished = false;
    {
        // The inner block ends the robot's life before the scene it was given modules of is taken
        // down.
        robot_player robot(rt, find_module<zamp_game_single>(*scene), find_module<alert_game>(*scene));
        for (int i = 0; i < level_frame_cap && !robot.finished(); ++i) {
            // The robot's own thinking stays outside the clock; only rt.step() lies between the
            // two time readings.
            robot.before_frame();
            const auto t0 = std::chrono::steady_clock::now();
            rt.step();
            const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
            out.total_us += us;
            out.worst_us = std::max(out.worst_us, us);
            ++out.frames;
        }
        finished = robot.finished();
    }
    // The scene is let go and the stage emptied while the asset store is still set; the store and
    // the globals are cleared after that.
    scene.reset();
    rt.stage().remove_children();
    engine::runtime::set_assets(nullptr);
    EventCentral::getInstance().reset();
    GlobalObjects::datos.clear();
    return finished;
}

// The benchmark's own time covers the whole of play_once, loading included, while the counters
// come from the timed frames alone. Three runs of 2000 frames give t.frames = 6000 and a "frames"
// counter of 2000; the mean is over all 6000 and the worst is the slowest single one. A run that
// fails ends the benchmark before the counters are set.
void BM_LevelFrames(benchmark::State& state, int path, int level) {
    frame_times t;
    for (auto _ : state) {
        if (!play_once(path, level, t)) {
            state.SkipWithError("the robot did not finish the level");
            return;
        }
    }
    state.counters["frames"] = t.frames / static_cast<double>(state.iterations());
    state.counters["mean_frame_us"] = t.frames ? t.total_us / t.frames : 0;
    state.counters["worst_frame_us"] = t.worst_us;
}

// The two numbers are the path and the level handed to play_level. The iteration count is fixed at
// three, since one iteration is a whole level.
BENCHMARK_CAPTURE(BM_LevelFrames, NORMAL, 1, 31)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_LevelFrames, ANAGRAM, 2, 50)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_LevelFrames, DROP, 1, 36)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_LevelFrames, BUBBLES, 1, 41)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_LevelFrames, SHOOTING, 1, 46)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_LevelFrames, HERO, 1, 21)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_LevelFrames, FIREWORKS, 1, 26)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
