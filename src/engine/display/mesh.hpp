/*
 * Builds transformed, coloured vertices and submits a rectangle as one draw call of two triangles.
 * Positions go through the matrix on the CPU, so the target receives them already in its own
 * space.
 */
#pragma once
// Shared pieces of the leaf nodes: a coloured rectangle turned into two triangles.
#include <cstdint>
#include <vector>

#include "engine/display/geometry.hpp"
#include "engine/display/render.hpp"

namespace engine {

inline vertex make_vertex(const matrix& m, float x, float y, std::uint32_t rgb, float alpha, float u, float v) {
    point p = m.apply(x, y);
    // Adding 0.5 rounds to nearest: 0.5 gives 128. The clamp keeps full opacity at 255.5, which
    // truncates to 255 and still fits a byte.
    auto a = static_cast<std::uint8_t>(std::clamp(alpha, 0.0f, 1.0f) * 255.0f + 0.5f);
    return {p.x,
            p.y,
            static_cast<std::uint8_t>((rgb >> 16) & 0xFF),
            static_cast<std::uint8_t>((rgb >> 8) & 0xFF),
            static_cast<std::uint8_t>(rgb & 0xFF),
            a,
            u,
            v};
}

// Corner colours in the order top-left, top-right, bottom-left, bottom-right.
inline void draw_rect(render_target& target, const texture* tex, const matrix& m, const rect& r,
                      const std::uint32_t (&colors)[4], float alpha, blend_mode mode = blend_mode::normal) {
    // A texture supplies its own coordinate range; without one the range is simply 0 to 1.
    float u0 = tex ? tex->u0 : 0, v0 = tex ? tex->v0 : 0, u1 = tex ? tex->u1 : 1, v1 = tex ? tex->v1 : 1;
    std::vector<vertex> vs{make_vertex(m, r.x, r.y, colors[0], alpha, u0, v0),
                           make_vertex(m, r.x + r.width, r.y, colors[1], alpha, u1, v0),
                           make_vertex(m, r.x, r.y + r.height, colors[2], alpha, u0, v1),
                           make_vertex(m, r.x + r.width, r.y + r.height, colors[3], alpha, u1, v1)};
    // The two triangles share the diagonal from top-right to bottom-left.
    static const std::vector<int> idx{0, 1, 2, 1, 3, 2};
    target.draw_triangles(tex, vs, idx, mode);
}

}  // namespace engine
