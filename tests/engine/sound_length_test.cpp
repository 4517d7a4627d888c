#include "engine/audio/sound_length.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>

#include "support/temp_dir.hpp"

namespace {

// A mono 16-bit WAV of `samples` samples of silence at 22050 Hz, with a chunk before its format.
void write_wav(const std::string& path, int samples) {
    std::ofstream f(path, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    const std::uint32_t data = static_cast<std::uint32_t>(samples) * 2;
    f.write("RIFF", 4);
    u32(36 + 12 + data);
    f.write("WAVE", 4);
    f.write("LIST", 4);
    u32(3);
    f.write("abc\0", 4);  // an odd chunk, padded to an even size
    f.write("fmt ", 4);
    u32(16);
    u16(1);
    u16(1);
    u32(22050);
    u32(44100);
    u16(2);
    u16(16);
    f.write("data", 4);
    u32(data);
    for (int i = 0; i < samples; ++i) u16(0);
}

TEST(sound_length, ReadsAWavFilesLengthFromItsHeaders) {
    test_support::temp_dir dir;
    write_wav(dir.file("half.wav"), 11025);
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
