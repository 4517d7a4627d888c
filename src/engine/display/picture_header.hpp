#pragma once
// What a picture from outside claims to be before a byte of it is decoded: PNG or JPEG, and its
// size. Pictures from the network are judged on this, so a 30000 x 30000 PNG of a few hundred
// kilobytes, an SVG or an XPM never reaches a decoder.
#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

enum class picture_format { png, jpeg };

struct picture_header {
    picture_format format = picture_format::png;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    // In 64 bits: two sides near 2^31 would overflow any narrower product.
    std::uint64_t pixels() const { return static_cast<std::uint64_t>(width) * height; }
};

// The format and size from a PNG's IHDR chunk or a JPEG's frame header; nothing for any other
// format, a header that is cut short or damaged, or a side of 0.
std::optional<picture_header> read_picture_header(std::string_view bytes);

}  // namespace engine
