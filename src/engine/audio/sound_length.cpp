/*
 * Picks a parser by the file's first four bytes and works out the playing time from a few header
 * fields, never touching the samples. Both parsers share the caller's open stream and seek to
 * their own start. A failed read, a missing field or a zero rate ends in nullopt, so no division
 * by zero happens.
 */
#include "engine/audio/sound_length.hpp"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

namespace engine {

namespace {

// Starts at the highest byte, so 44 AC 00 00 (hex) gives 44100 whatever the host's byte order; at
// most 8 bytes fit.
std::uint64_t little_endian(const unsigned char* p, int bytes) {
    std::uint64_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}

std::optional<double> ogg_length(std::ifstream& in, std::streamoff size) {
    // The first page holds the Vorbis identification header: "\x01vorbis", version, channels, rate.
    unsigned char head[64];
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return std::nullopt;
    const int segments = head[26];
    const int packet = 27 + segments;
    // With one segment the packet starts at 28 and the rate at 40; the bound keeps both reads
    // inside `head`.
    if (packet + 16 > static_cast<int>(sizeof head) || std::memcmp(head + packet, "\x01vorbis", 7) != 0)
        return std::nullopt;
    const std::uint64_t rate = little_endian(head + packet + 12, 4);
    if (rate == 0) return std::nullopt;
    // The last page's granule position is the number of samples of the whole stream. A page is
    // at most 65307 bytes; most last pages are a few kilobytes, so a short tail is tried first.
    for (const std::streamoff want : {std::streamoff{8192}, std::streamoff{65536}}) {
        const std::streamoff tail = std::min(size, want);
        std::vector<unsigned char> end(static_cast<std::size_t>(tail));
        in.clear();
        in.seekg(size - tail);
        if (!in.read(reinterpret_cast<char*>(end.data()), tail)) return std::nullopt;
        // Backwards, so the last page wins; signature and granule span 14 bytes, hence the
        // starting offset.
        for (std::streamoff i = tail - 14; i >= 0; --i) {
            const unsigned char* p = end.data() + i;
            if (std::memcmp(p, "OggS", 4) != 0) continue;
            const std::uint64_t granule = little_endian(p + 6, 8);
            if (granule == ~std::uint64_t{0}) continue;  // a page on which no packet ends
            return static_cast<double>(granule) / static_cast<double>(rate);
        }
        // The whole file was searched, so a longer tail would find nothing new.
        if (tail == size) break;
    }
    return std::nullopt;
}

std::optional<double> wav_length(std::ifstream& in) {
    std::uint64_t byte_rate = 0;
    in.seekg(12);
    unsigned char chunk[8];
    while (in.read(reinterpret_cast<char*>(chunk), 8)) {
        const std::uint64_t n = little_endian(chunk + 4, 4);
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            unsigned char fmt[16];
            if (n < 16 || !in.read(reinterpret_cast<char*>(fmt), 16)) return std::nullopt;
            byte_rate = little_endian(fmt + 8, 4);
            // Chunks are padded to even length: with n = 17, one byte remains plus one of padding.
            in.seekg(static_cast<std::streamoff>(n - 16 + (n & 1)), std::ios::cur);
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // The format chunk must precede the data, as it supplies the divisor: 176400 bytes at
            // 88200 per second last 2 seconds.
            if (byte_rate == 0) return std::nullopt;
            return static_cast<double>(n) / static_cast<double>(byte_rate);
        } else {
            in.seekg(static_cast<std::streamoff>(n + (n & 1)), std::ios::cur);
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<double> sound_length_seconds(const std::string& path) {
    // Opened at the end so that tellg gives the size.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return std::nullopt;
    const std::streamoff size = in.tellg();
    if (size < 44) return std::nullopt;
    char magic[4];
    in.seekg(0);
    if (!in.read(magic, 4)) return std::nullopt;
    if (std::memcmp(magic, "OggS", 4) == 0) return ogg_length(in, size);
    if (std::memcmp(magic, "RIFF", 4) == 0) return wav_length(in);
    return std::nullopt;
}

}  // namespace engine
