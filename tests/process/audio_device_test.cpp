// Which runs open an audio device, and on which thread SDL's audio starts: the real executable
// with a probe preloaded that notes SDL's audio calls.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "process/game_process.hpp"
#include "support/temp_dir.hpp"

namespace {

using test_support::slurp;

struct run {
    int status = -1;
    std::string err, calls;
};

run game(const std::vector<std::string>& args, std::map<std::string, std::string> env) {
    test_support::temp_dir work;
    const std::string probe = work.file("audio_calls");
    env["LD_PRELOAD"] = WENDRAKE_AUDIO_PROBE_LIBRARY;
    // Under the sanitizers the probe comes first, which they accept when told.
    const std::string asan = std::getenv("ASAN_OPTIONS") ? std::getenv("ASAN_OPTIONS") : "";
    env["ASAN_OPTIONS"] = asan + (asan.empty() ? "" : ":") + "verify_asan_link_order=0";
    env["WENDRAKE_AUDIO_PROBE"] = probe;
    auto with_folder = args;
    with_folder.insert(with_folder.end(), {"--data-dir", work.file("data")});
    const auto end =
        test_support::wait_game(test_support::spawn_game(with_folder, env, work.file("out"), work.file("err")));
    return {end.status, slurp(work.file("err")), slurp(probe)};
}

// Headless runs play on the engine's own silent output: no SDL audio at all, whatever they play.
TEST(audio_device, HeadlessRunsOpenNone) {
    const std::vector<std::vector<std::string>> runs = {
        {"--headless", "--seed", "7", "--until-home"},
        {"--headless", "--seed", "7", "--play", "1:1", "--robot"},
        {"--headless", "--seed", "7", "--frames", "5", "--gallery"},
    };
    for (const auto& args : runs) {
        const run r = game(args, {});
        EXPECT_EQ(r.status, 0) << ::testing::PrintToString(args) << r.err;
        EXPECT_EQ(r.calls, "") << ::testing::PrintToString(args);
    }
}

// In a window (SDL's dummy drivers stand in for the screen and the sound card) the audio
// subsystem starts on the game thread, before the threads that decode pictures; only the
// device may open on a thread of its own.
TEST(audio_device, AWindowStartsSDLAudioOnTheGameThread) {
    const run r = game({"--seed", "7", "--frames", "30"}, {{"SDL_VIDEODRIVER", "dummy"}, {"SDL_AUDIODRIVER", "dummy"}});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.calls.find("SDL_InitSubSystem main\n"), std::string::npos) << r.calls;
    EXPECT_EQ(r.calls.find("SDL_InitSubSystem other"), std::string::npos) << r.calls;
    EXPECT_EQ(r.calls.find("SDL_Init other"), std::string::npos) << r.calls;
    EXPECT_NE(r.calls.find("SDL_OpenAudioDevice"), std::string::npos) << r.calls;
}

}  // namespace
