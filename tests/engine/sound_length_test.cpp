#include "engine/audio/sound_length.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/temp_dir.hpp"
#include "support/wav_file.hpp"

namespace {

TEST(sound_length, ReadsAWavFilesLengthFromItsHeaders) {
    test_support::temp_dir dir;
    test_support::write_silent_wav(dir.file("half.wav"), 11025, true);
    EXPECT_NEAR(engine::sound_length_seconds(dir.file("half.wav")).value_or(-1), 0.5, 1e-9);
}

// The packaged sounds are Ogg Vorbis files made by the build; each has a length, and the coin's is
// within what its recipe makes.
TEST(sound_length, EveryPackagedSoundHasALength) {
    const std::filesystem::path audio = std::filesystem::path(WENDRAKE_BINARY_DIR) / "audio";
    int seen = 0;
    for (const auto& f : std::filesystem::directory_iterator(audio)) {
        if (f.path().extension() != ".ogg") continue;
        ++seen;
        const auto seconds = engine::sound_length_seconds(f.path().string());
        ASSERT_TRUE(seconds) << f.path();
        EXPECT_GT(*seconds, 0.0) << f.path();
        EXPECT_LT(*seconds, 600.0) << f.path();
    }
    EXPECT_GT(seen, 40);
    // Two notes of 0.07 s and 0.3 s.
    EXPECT_NEAR(engine::sound_length_seconds((audio / "sfxCoin.ogg").string()).value_or(0), 0.37, 0.03);
}

TEST(sound_length, AnythingElseHasNone) {
    test_support::temp_dir dir;
    std::ofstream(dir.file("text.ogg")) << "not a sound at all, only some words of text in a file";
    std::ofstream(dir.file("short.wav")) << "RIFF";
    EXPECT_FALSE(engine::sound_length_seconds(dir.file("text.ogg")));
    EXPECT_FALSE(engine::sound_length_seconds(dir.file("short.wav")));
    EXPECT_FALSE(engine::sound_length_seconds(dir.file("missing.ogg")));
}

}  // namespace
