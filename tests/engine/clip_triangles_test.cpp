/*
 * Feeds indexed triangles to clip_triangles and judges the result by geometry: the area kept, the
 * bounds of the points and their texture coordinates. The number and order of the output triangles
 * are left open, so the clipper may split a shape as it likes.
 */
#include "engine/display/clip_triangles.hpp"

#include <gtest/gtest.h>

using engine::vertex;

namespace {
vertex v(float x, float y, float u = 0, float vv = 0) {
    return {x, y, 255, 255, 255, 255, u, vv};
}

// Adds half the absolute cross product of each index triple, so winding does not matter, but a
// triangle emitted twice counts twice.
float area_of(const std::vector<vertex>& vs, const std::vector<int>& idx) {
    float a = 0;
    for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
        const auto &p = vs[idx[i]], &q = vs[idx[i + 1]], &r = vs[idx[i + 2]];
        a += std::abs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) / 2;
    }
    return a;
}
}  // namespace

TEST(ClipTriangles, KeepsInsideCutsAcrossAndDropsOutside) {
    const engine::rect screen{0, 0, 100, 100};
    struct row {
        std::vector<vertex> quad;
        float kept_area;
    };
    // The third quad spans 50 to 150 both ways; 50 to 100 remains, and 50 x 50 is 2500.
    const row rows[] = {
        {{v(10, 10), v(50, 10), v(10, 50), v(50, 50)}, 1600},           // inside
        {{v(-50, -50), v(150, -50), v(-50, 150), v(150, 150)}, 10000},  // covers the screen
        {{v(50, 50), v(150, 50), v(50, 150), v(150, 150)}, 2500},       // a quarter on screen
        {{v(200, 200), v(300, 200), v(200, 300), v(300, 300)}, 0},      // off screen
    };
    const std::vector<int> idx{0, 1, 2, 1, 3, 2};
    for (const auto& r : rows) {
        std::vector<vertex> out;
        std::vector<int> out_idx;
        engine::clip_triangles(r.quad, idx, screen, out, out_idx);
        EXPECT_NEAR(area_of(out, out_idx), r.kept_area, 0.5f);
        for (const auto& p : out) {
            EXPECT_GE(p.x, -1e-3f);
            EXPECT_LE(p.x, 100 + 1e-3f);
            EXPECT_GE(p.y, -1e-3f);
            EXPECT_LE(p.y, 100 + 1e-3f);
        }
    }
}

TEST(ClipTriangles, TextureCoordinatesFollowTheCut) {
    // Here u is x / 200 and v is y / 200 at every corner, so a point cut at x = 100 must carry u =
    // 0.5.
    std::vector<vertex> tri{v(0, 0, 0, 0), v(200, 0, 1, 0), v(0, 200, 0, 1)};
    std::vector<vertex> out;
    std::vector<int> idx;
    engine::clip_triangles(tri, {0, 1, 2}, {0, 0, 100, 100}, out, idx);
    for (const auto& p : out) {
        EXPECT_NEAR(p.u, p.x / 200, 1e-4);
        EXPECT_NEAR(p.v, p.y / 200, 1e-4);
    }
}
