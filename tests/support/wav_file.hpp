#pragma once
#include <cstdint>
#include <fstream>
#include <string>

namespace test_support {

// A mono 16-bit WAV of `samples` samples of silence at 22050 Hz; with `chunk_before_format`, an
// odd-sized chunk (padded to an even size, as the format wants) stands before its format chunk,
// as some tools write them.
inline void write_silent_wav(const std::string& path, int samples, bool chunk_before_format = false) {
    std::ofstream f(path, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    const std::uint32_t data = static_cast<std::uint32_t>(samples) * 2;
    f.write("RIFF", 4);
    u32(36 + (chunk_before_format ? 12 : 0) + data);
    f.write("WAVE", 4);
    if (chunk_before_format) {
        f.write("LIST", 4);
        u32(3);
        f.write("abc\0", 4);
    }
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

}  // namespace test_support
