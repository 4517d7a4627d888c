// What a picture claims to be, read from its first bytes only.
#include "engine/display/picture_header.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

// Writes the highest byte first, as PNG stores its numbers: 100 becomes 00 00 00 64 in hex.
std::string be32(std::uint32_t v) {
    std::string out;
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((v >> shift) & 0xFF));
    return out;
}

// Builds just the signature and the first chunk, 33 bytes. The length and type are parameters so
// that a case can spoil one of them and leave the rest right.
std::string png(std::uint32_t w, std::uint32_t h, std::uint32_t chunk_length = 13, const char* type = "IHDR") {
    // The explicit length on the second literal is needed because it contains zero bytes, at which
    // a plain conversion would stop. The last four zeros stand in the checksum's place, so the
    // reader must accept a header without verifying it.
    return std::string("\x89PNG\r\n\x1a\n", 8) + be32(chunk_length) + type + be32(w) + be32(h) +
           std::string("\x08\x06\0\0\0", 5) + be32(0);
}

// SOI, then the given segments.
std::string jpeg(const std::string& segments) {
    return "\xFF\xD8" + segments;
}
std::string segment(unsigned char marker, const std::string& body) {
    // A JPEG segment length counts its own two bytes but not the marker, so a body of one byte
    // gives 3.
    const auto length = static_cast<std::uint32_t>(body.size() + 2);
    return std::string{'\xFF', static_cast<char>(marker), static_cast<char>(length >> 8),
                       static_cast<char>(length & 0xFF)} +
           body;
}
std::string frame(std::uint16_t w, std::uint16_t h) {
    // Height comes before width in a JPEG frame, so a reader that swaps them fails on 640 by 480.
    // The 3 is the number of components, with three bytes for each following.
    return std::string{'\x08',
                       static_cast<char>(h >> 8),
                       static_cast<char>(h & 0xFF),
                       static_cast<char>(w >> 8),
                       static_cast<char>(w & 0xFF),
                       '\x03'} +
           std::string(9, '\x11');
}

struct header_case {
    const char* name;
    std::string bytes;
    bool known;
    engine::picture_format format;
    std::uint32_t width, height;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// `header_case`. Failures then show the case name instead of raw bytes.
void PrintTo(const header_case& c, std::ostream* os) {
    *os << c.name;
}

class picture_header : public ::testing::TestWithParam<header_case> {};

}  // namespace

TEST_P(picture_header, GivesTheFormatAndSizeOfPngAndJpegOnly) {
    const auto& c = GetParam();
    const auto h = engine::read_picture_header(c.bytes);
    // Stopping here on a mismatch keeps the lines below from reading an empty result.
    ASSERT_EQ(h.has_value(), c.known);
    if (!c.known) return;
    EXPECT_EQ(h->format, c.format);
    EXPECT_EQ(h->width, c.width);
    EXPECT_EQ(h->height, c.height);
}

using engine::picture_format;
// The refused cases each break one condition. Cutting the PNG to 20 bytes leaves the width but no
// height; 0x80000000 is one more than the largest side PNG permits; 8 bytes of JPEG end in the
// middle of the height. A frame that comes after the scan does not count. The SVG, XPM and GIF
// cases announce 30000 by 30000 in their own ways and must still give no result.
INSTANTIATE_TEST_SUITE_P(
    pictures, picture_header,
    ::testing::Values(
        header_case{"png", png(100, 60), true, picture_format::png, 100, 60},
        header_case{"png_bomb", png(30000, 30000), true, picture_format::png, 30000, 30000},
        header_case{"png_cut_short", png(100, 60).substr(0, 20), false, {}, 0, 0},
        header_case{"png_first_chunk_not_ihdr", png(100, 60, 13, "IDAT"), false, {}, 0, 0},
        header_case{"png_bad_ihdr_length", png(100, 60, 12), false, {}, 0, 0},
        header_case{"png_zero_width", png(0, 60), false, {}, 0, 0},
        header_case{"png_side_over_format", png(0x80000000u, 1), false, {}, 0, 0},
        header_case{"jpeg_baseline",
                    jpeg(segment(0xE0, "JFIF\0") + segment(0xDB, "q") + segment(0xC0, frame(640, 480))), true,
                    picture_format::jpeg, 640, 480},
        header_case{"jpeg_progressive_after_fill_and_tables",
                    jpeg("\xFF" + segment(0xC4, "huffman") + segment(0xC2, frame(65000, 65000))), true,
                    picture_format::jpeg, 65000, 65000},
        header_case{
            "jpeg_scan_before_frame", jpeg(segment(0xDA, "scan") + segment(0xC0, frame(8, 8))), false, {}, 0, 0},
        header_case{"jpeg_height_in_data", jpeg(segment(0xC0, frame(640, 0))), false, {}, 0, 0},
        header_case{"jpeg_cut_short", jpeg(segment(0xC0, frame(640, 480))).substr(0, 8), false, {}, 0, 0},
        header_case{"jpeg_no_frame", jpeg(segment(0xE0, "JFIF\0")) + "\xFF\xD9", false, {}, 0, 0},
        header_case{
            "svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"30000\" height=\"30000\"/>", false, {}, 0, 0},
        header_case{"xpm", "/* XPM */\nstatic char *x[] = {\"30000 30000 1 1\", \"a c #000\"};", false, {}, 0, 0},
        header_case{"gif", "GIF89a\x30\x75\x30\x75", false, {}, 0, 0}, header_case{"empty", "", false, {}, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(picture_header_size, IsCountedInSixtyFourBits) {
    engine::picture_header h{engine::picture_format::png, 0x7FFFFFFFu, 0x7FFFFFFFu};
    // The largest PNG side is 2^31 - 1, and its square, 2^62 - 2^32 + 1, still fits in 64 bits.
    EXPECT_EQ(h.pixels(), 0x3FFFFFFF00000001ull);
    h.width = h.height = 65536;  // 2^32: nothing in 32 bits
    EXPECT_EQ(h.pixels(), 1ull << 32);
}
