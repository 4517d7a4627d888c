/*
 * Resizes a pixmap to fill a box by walking the output pixels and averaging samples from the
 * source area behind each. Samples are summed with premultiplied alpha and turned back to straight
 * alpha once per output pixel.
 */
#include "engine/display/pixmap_scale.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {

namespace {

// Channels with alpha premultiplied, so that transparent neighbours do not darken an edge.
std::array<float, 4> premultiplied(std::uint32_t p) {
    const float a = static_cast<float>(p >> 24) / 255.0f;
    return {a, static_cast<float>((p >> 16) & 0xFF) * a, static_cast<float>((p >> 8) & 0xFF) * a,
            static_cast<float>(p & 0xFF) * a};
}

std::uint32_t straight(const std::array<float, 4>& c) {
    // A sum without alpha has no colour to recover, and the division below would be by zero.
    if (c[0] <= 0) return 0;
    auto channel = [&](float v) { return static_cast<std::uint32_t>(std::lround(std::clamp(v / c[0], 0.0f, 255.0f))); };
    const auto a = static_cast<std::uint32_t>(std::lround(std::clamp(c[0] * 255.0f, 0.0f, 255.0f)));
    return a << 24 | channel(c[1]) << 16 | channel(c[2]) << 8 | channel(c[3]);
}

}  // namespace

pixmap scaled_to_cover(const pixmap& src, int width, int height) {
    pixmap out(width, height);
    if (src.empty() || out.empty()) return out;
    // The larger ratio fills both sides. For 200 x 100 into 50 x 50 it is 0.5, so step is 2, ox is
    // 50 and oy is 0: source columns 50 to 149 are used.
    const float scale = std::max(static_cast<float>(width) / static_cast<float>(src.width),
                                 static_cast<float>(height) / static_cast<float>(src.height));
    // Each output pixel averages the source area it covers (a box filter, sampled on a small grid),
    // which shrinks large photos without shimmer; a small one is enlarged by its nearest pixels.
    const float step = 1.0f / scale;
    const float ox = (static_cast<float>(src.width) - static_cast<float>(width) * step) / 2;
    const float oy = (static_cast<float>(src.height) - static_cast<float>(height) * step) / 2;
    // Samples per side: a step of 2 takes 2 x 2, and enlarging takes one. The cap of 8 bounds the
    // cost at 64 samples per output pixel, so stronger reductions skip some source pixels.
    const int taps = std::clamp(static_cast<int>(std::ceil(step)), 1, 8);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::array<float, 4> sum{};
            for (int ty = 0; ty < taps; ++ty)
                for (int tx = 0; tx < taps; ++tx) {
                    const float sx =
                        ox +
                        (static_cast<float>(x) + (static_cast<float>(tx) + 0.5f) / static_cast<float>(taps)) * step;
                    const float sy =
                        oy +
                        (static_cast<float>(y) + (static_cast<float>(ty) + 0.5f) / static_cast<float>(taps)) * step;
                    // Rounding in the float sums could land just outside the picture, and at()
                    // checks no range.
                    const int ix = std::clamp(static_cast<int>(sx), 0, src.width - 1);
                    const int iy = std::clamp(static_cast<int>(sy), 0, src.height - 1);
                    const auto c = premultiplied(src.at(ix, iy));
                    for (int k = 0; k < 4; ++k) sum[k] += c[k];
                }
            for (auto& v : sum) v /= static_cast<float>(taps * taps);
            out.at(x, y) = straight(sum);
        }
    return out;
}

}  // namespace engine
