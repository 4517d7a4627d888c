#pragma once
// Pixels held on the CPU, 0xAARRGGBB (straight alpha), row by row.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

struct pixmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    pixmap() = default;
    // Sizes are multiplied in 64 bits, so no pair of sides can wrap around to a small buffer.
    pixmap(int w, int h, std::uint32_t fill = 0)
        : width(w),
          height(h),
          pixels(w > 0 && h > 0 ? static_cast<std::size_t>(w) * static_cast<std::size_t>(h) : 0, fill) {}
    std::uint32_t at(int x, int y) const { return pixels[index(x, y)]; }
    std::uint32_t& at(int x, int y) { return pixels[index(x, y)]; }
    bool empty() const { return width <= 0 || height <= 0; }

private:
    std::size_t index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
    }
};

}  // namespace engine
