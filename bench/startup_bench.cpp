// Start-up of the real executable as the player waits for it: from exec to the home screen's
// first frame (--until-home says "home" then), headless and, where a display is at hand
// (DISPLAY, e.g. under xvfb-run), in a window, with the peak resident memory of the run and,
// apart, the time to the process's end. Beside them, the floor that
// decoding the packaged pictures sets: every built picture decoded on one thread and on four.
#include <SDL_image.h>
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "bench_dir.hpp"
#include "engine/display/texture_factory.hpp"
#include "engine_sdl/sdl_texture_factory.hpp"

extern char** environ;

namespace {

void start_to_home(benchmark::State& state, bool windowed) {
    if (windowed && !std::getenv("DISPLAY")) {
        state.SkipWithError("no display (run under xvfb-run)");
        return;
    }
    const std::string exe = std::string(WENDRAKE_BINARY_DIR) + "/wendrake";
    long peak_kb = 0;
    double to_exit = 0;
    for (auto _ : state) {
        bench_dir data;
        std::vector<std::string> args{exe, "--until-home", "--seed", "7", "--data-dir", data.path};
        if (!windowed) args.insert(args.begin() + 1, "--headless");
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        int out[2];
        if (pipe(out) != 0) {
            state.SkipWithError("no pipe");
            return;
        }
        posix_spawn_file_actions_t io;
        posix_spawn_file_actions_init(&io);
        posix_spawn_file_actions_adddup2(&io, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&io, out[0]);
        const auto t0 = std::chrono::steady_clock::now();
        pid_t pid = 0;
        const int spawned = posix_spawn(&pid, exe.c_str(), &io, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&io);
        close(out[1]);
        if (spawned != 0) {
            close(out[0]);
            state.SkipWithError("cannot start the game");
            return;
        }
        // The home screen's first frame is drawn when the game says so.
        std::string said;
        char buf[64];
        for (ssize_t n; said.find("home\n") == std::string::npos && (n = read(out[0], buf, sizeof buf)) > 0;)
            said.append(buf, static_cast<std::size_t>(n));
        const auto t_home = std::chrono::steady_clock::now();
        close(out[0]);
        int status = 0;
        rusage usage{};
        wait4(pid, &status, 0, &usage);
        to_exit += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        state.SetIterationTime(std::chrono::duration<double>(t_home - t0).count());
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || said.find("home\n") == std::string::npos) {
            state.SkipWithError("the game did not reach the home screen and exit cleanly");
            return;
        }
        peak_kb = std::max(peak_kb, usage.ru_maxrss);
    }
    state.counters["peak_rss_MiB"] = static_cast<double>(peak_kb) / 1024.0;
    state.counters["to_exit_ms"] = to_exit / static_cast<double>(state.iterations());
}

// Every picture the build packages, in the loader's order.
std::vector<std::filesystem::path> built_pictures() {
    std::vector<std::filesystem::path> out;
    for (const char* folder : {"fonts/1x", "textures/1x"})
        for (const auto& e :
             std::filesystem::recursive_directory_iterator(std::filesystem::path(WENDRAKE_BINARY_DIR) / folder))
            if (e.path().extension() == ".png") out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
}

void BM_DecodePictures(benchmark::State& state) {
    const auto files = built_pictures();
    const auto threads = static_cast<unsigned>(state.range(0));
    engine_sdl::sdl_texture_factory decoder(nullptr);  // decoding alone never touches a renderer
    IMG_Init(IMG_INIT_PNG);                            // once, as the game does before its workers start
    for (auto _ : state) {
        std::atomic<std::size_t> next{0};
        auto work = [&] {
            for (std::size_t i; (i = next++) < files.size();) {
                const bool atlas = files[i].parent_path().filename() == "1x" &&
                                   files[i].parent_path().parent_path().filename() == "fonts";
                auto p = decoder.decode_picture(files[i].string(),
                                                atlas ? engine::picture_use::alpha_mask : engine::picture_use::color);
                benchmark::DoNotOptimize(p);
            }
        };
        std::vector<std::thread> pool;
        for (unsigned t = 1; t < threads; ++t) pool.emplace_back(work);
        work();
        for (auto& t : pool) t.join();
    }
    state.counters["files"] = static_cast<double>(files.size());
}

}  // namespace

BENCHMARK_CAPTURE(start_to_home, headless, false)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(7);
BENCHMARK_CAPTURE(start_to_home, window, true)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(BM_DecodePictures)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();
