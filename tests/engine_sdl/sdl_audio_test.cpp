#include "engine_sdl/sdl_audio.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <map>
#include <memory>

#include "support/temp_dir.hpp"
#include "support/wav_file.hpp"

namespace {

struct sdl_sound : ::testing::Test {
    test_support::temp_dir dir;
    engine::runtime rt{720, 1280, std::make_shared<engine::manual_wall_clock>()};
    engine::sound_clip clip(const std::string& name, bool real = true) {
        engine::sound_clip c;
        c.name = name;
        c.path = dir.file(name + ".wav");
        if (real) test_support::write_silent_wav(c.path, 2205);
        return c;
    }
};

TEST_F(sdl_sound, EffectsAndTheMusicPlayOnTheDummyDriver) {
    std::string err;
    auto audio = engine_sdl::sdl_audio::open(rt, err);
    ASSERT_TRUE(audio) << err;
    EXPECT_TRUE(audio->play_effect(clip("sfxCoin"), 1.0f, [] {}));
    EXPECT_TRUE(audio->start_music(clip("Ingame_Original_Music"), 10000, 0.0f));
    EXPECT_TRUE(audio->music_playing());
    audio->set_music_volume(0.5f);
    audio->stop_music();
    EXPECT_FALSE(audio->music_playing());
    audio->stop_music();  // nothing to stop: nothing happens
    for (int i = 0; i < 3; ++i) rt.step();
}

TEST_F(sdl_sound, AFileThatCannotBeReadPlaysNothingAndNeverCallsBack) {
    std::string err;
    auto audio = engine_sdl::sdl_audio::open(rt, err);
    ASSERT_TRUE(audio) << err;
    bool called = false;
    // The failure has to be reported on stderr, so it is captured and checked to be non-empty.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(audio->play_effect(clip("sfxMissing", false), 1.0f, [&] { called = true; }));
    EXPECT_FALSE(audio->start_music(clip("sfxMissing", false), 1, 1.0f));
    EXPECT_NE(testing::internal::GetCapturedStderr(), "");
    for (int i = 0; i < 3; ++i) rt.step();
    EXPECT_FALSE(called);
}

// A sound that failed to load is tried once more at once (a failure that only passed by must
// not leave it silent for the whole run); one that failed twice is not tried at every play.
TEST(sdl_sound_files, AFailedLoadIsTriedOnceMore) {
    struct row {
        int failures;         // how many opens fail before one succeeds
        bool loaded;          // whether the sound is had
        int opens_after_two;  // opens made by the first two asks
    };
    for (const row& r : {row{0, true, 1}, row{1, true, 2}, row{2, false, 2}, row{5, false, 2}}) {
        static int thing = 0;
        int opens = 0;
        std::map<std::string, std::shared_ptr<int>> opened;
        const std::function<int*(const char*)> open = [&](const char*) -> int* {
            return ++opens > r.failures ? &thing : nullptr;
        };
        testing::internal::CaptureStderr();
        auto ask = [&] {
            return engine_sdl::detail::open_once<int>(
                opened, "sfxCoin", "/assets/sfxCoin.ogg", open, [](int*) {}, "decode the sound",
                [] { return "broken"; });
        };
        const bool first = ask() != nullptr;
        const bool second = ask() != nullptr;
        const std::string said = testing::internal::GetCapturedStderr();
        SCOPED_TRACE(r.failures);
        EXPECT_EQ(first, r.loaded);
        EXPECT_EQ(second, r.loaded);
        EXPECT_EQ(opens, r.opens_after_two);
        EXPECT_EQ(said.empty(), r.loaded) << said;
    }
}

}  // namespace
