#pragma once
// Pixels held on the CPU, 0xAARRGGBB (straight alpha), row by row.
#include <cstdint>
#include <vector>

namespace engine {

struct pixmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    pixmap() = default;
    pixmap(int w, int h, std::uint32_t fill = 0)
        : width(w), height(h), pixels(static_cast<std::size_t>(w > 0 && h > 0 ? w * h : 0), fill) {}
    std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
    std::uint32_t& at(int x, int y) { return pixels[static_cast<std::size_t>(y * width + x)]; }
    bool empty() const { return width <= 0 || height <= 0; }
};

}  // namespace engine
