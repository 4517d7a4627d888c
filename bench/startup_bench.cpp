// Start-up of the real executable, headless: from process start through the asset load and the
// stage object's set-up to the first frames of the home screen, with the peak resident memory.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

// The home screen shows once the loading bar is full and 0.15 s have passed: 20 frames cover it.
constexpr const char* frames_to_home = "20";

void BM_StartToHomeScreen(benchmark::State& state) {
    const std::string exe = std::string(WENDRAKE_BINARY_DIR) + "/wendrake";
    const auto data = std::filesystem::temp_directory_path() / "wendrake_startup_bench";
    long peak_kb = 0;
    for (auto _ : state) {
        std::filesystem::remove_all(data);
        std::vector<std::string> args{exe, "--headless", "--frames", frames_to_home, "--data-dir", data.string()};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        pid_t pid = 0;
        if (posix_spawn(&pid, exe.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
            state.SkipWithError("cannot start the game");
            return;
        }
        int status = 0;
        rusage usage{};
        wait4(pid, &status, 0, &usage);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the game did not exit cleanly");
            return;
        }
        peak_kb = std::max(peak_kb, usage.ru_maxrss);
    }
    std::filesystem::remove_all(data);
    state.counters["peak_rss_MiB"] = static_cast<double>(peak_kb) / 1024.0;
}
BENCHMARK(BM_StartToHomeScreen)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
