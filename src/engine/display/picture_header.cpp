#include "engine/display/picture_header.hpp"

namespace engine {

namespace {

std::uint32_t be16(std::string_view b, std::size_t at) {
    return (static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) << 8) | static_cast<unsigned char>(b[at + 1]);
}

std::uint32_t be32(std::string_view b, std::size_t at) {
    return (be16(b, at) << 16) | be16(b, at + 2);
}

std::optional<picture_header> png_header(std::string_view b) {
    // The signature, then the IHDR chunk, which the format requires to come first: its length
    // (13), its type, the width and the height.
    constexpr std::string_view signature("\x89PNG\r\n\x1a\n", 8);
    if (b.size() < 24 || b.substr(0, 8) != signature) return std::nullopt;
    if (be32(b, 8) != 13 || b.substr(12, 4) != "IHDR") return std::nullopt;
    picture_header h{picture_format::png, be32(b, 16), be32(b, 20)};
    // The format allows sides up to 2^31 - 1 only.
    if (h.width == 0 || h.height == 0 || h.width > 0x7FFFFFFFu || h.height > 0x7FFFFFFFu) return std::nullopt;
    return h;
}

bool is_frame_marker(unsigned char m) {
    // SOF0 to SOF15, less DHT (C4), JPG (C8) and DAC (CC), which share the range.
    return m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC;
}

std::optional<picture_header> jpeg_header(std::string_view b) {
    if (b.size() < 4 || static_cast<unsigned char>(b[0]) != 0xFF || static_cast<unsigned char>(b[1]) != 0xD8)
        return std::nullopt;
    // Segments until the frame header; the scan must not come first, since its size would then
    // be known only from the data.
    std::size_t at = 2;
    while (at + 4 <= b.size()) {
        if (static_cast<unsigned char>(b[at]) != 0xFF) return std::nullopt;
        const auto marker = static_cast<unsigned char>(b[at + 1]);
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // markers without a length
            at += 2;
            continue;
        }
        if (marker == 0xD8 || marker == 0xD9 || marker == 0xDA) return std::nullopt;
        const std::uint32_t length = be16(b, at + 2);
        if (length < 2) return std::nullopt;
        if (is_frame_marker(marker)) {
            // Length, precision, height, width.
            if (length < 7 || at + 9 > b.size()) return std::nullopt;
            picture_header h{picture_format::jpeg, be16(b, at + 7), be16(b, at + 5)};
            if (h.width == 0 || h.height == 0) return std::nullopt;  // a height of 0 is given later, in the data
            return h;
        }
        at += 2 + length;
    }
    return std::nullopt;
}

}  // namespace

std::optional<picture_header> read_picture_header(std::string_view bytes) {
    if (auto png = png_header(bytes)) return png;
    return jpeg_header(bytes);
}

}  // namespace engine
