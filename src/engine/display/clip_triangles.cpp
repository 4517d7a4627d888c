/*
 * Cuts a triangle list to a rectangle and appends the result to the caller's output lists.
 * Triangles wholly inside are copied as they are; the others pass through four edge cuts in turn,
 * left, right, top and bottom, each working on the polygon the one before it left. What remains is
 * split into triangles again.
 */
#include "engine/display/clip_triangles.hpp"

#include <array>
#include <cmath>

namespace engine {
namespace {

// The channels are mixed as floats so a falling one cannot wrap: 200 to 100 at t = 0.25 gives 175.
vertex lerp(const vertex& a, const vertex& b, float t) {
    auto mix8 = [t](std::uint8_t p, std::uint8_t q) {
        return static_cast<std::uint8_t>(std::lround(static_cast<float>(p) + (static_cast<float>(q) - p) * t));
    };
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, mix8(a.r, b.r),        mix8(a.g, b.g),
            mix8(a.b, b.b),        mix8(a.a, b.a),        a.u + (b.u - a.u) * t, a.v + (b.v - a.v) * t};
}

// One Sutherland-Hodgman pass against the edge where coord(v) * sign >= limit * sign.
template <class Coord>
void clip_edge(std::vector<vertex>& poly, Coord coord, float limit, float sign) {
    if (poly.empty()) return;
    std::vector<vertex> out;
    out.reserve(poly.size() + 2);
    for (std::size_t i = 0; i < poly.size(); ++i) {
        const vertex& a = poly[i];
        const vertex& b = poly[(i + 1) % poly.size()];
        // Signed distances to the edge, positive inside. With limit 100 and sign -1, x = 80 gives
        // 20 and x = 120 gives -20, so the cut falls at 20 / 40 = 0.5 of the way.
        const float da = (coord(a) - limit) * sign, db = (coord(b) - limit) * sign;
        if (da >= 0) out.push_back(a);
        // Only ends on different sides reach the division, so da - db is never zero.
        if ((da >= 0) != (db >= 0)) out.push_back(lerp(a, b, da / (da - db)));
    }
    poly.swap(out);
}

}  // namespace

void clip_triangles(const std::vector<vertex>& vertices, const std::vector<int>& indices, const rect& area,
                    std::vector<vertex>& out_vertices, std::vector<int>& out_indices) {
    const float l = area.x, t = area.y, r = area.x + area.width, b = area.y + area.height;
    auto inside = [&](const vertex& v) { return v.x >= l && v.x <= r && v.y >= t && v.y <= b; };
    std::vector<vertex> poly;
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        std::array<const vertex*, 3> tri{&vertices[static_cast<std::size_t>(indices[i])],
                                         &vertices[static_cast<std::size_t>(indices[i + 1])],
                                         &vertices[static_cast<std::size_t>(indices[i + 2])]};
        // Taken before appending, because the output may already hold vertices and the new indices
        // must count from there.
        const int base = static_cast<int>(out_vertices.size());
        if (inside(*tri[0]) && inside(*tri[1]) && inside(*tri[2])) {
            for (auto* v : tri) out_vertices.push_back(*v);
            out_indices.insert(out_indices.end(), {base, base + 1, base + 2});
            continue;
        }
        poly.assign({*tri[0], *tri[1], *tri[2]});
        clip_edge(
            poly, [](const vertex& v) { return v.x; }, l, 1);
        clip_edge(
            poly, [](const vertex& v) { return v.x; }, r, -1);
        clip_edge(
            poly, [](const vertex& v) { return v.y; }, t, 1);
        clip_edge(
            poly, [](const vertex& v) { return v.y; }, b, -1);
        if (poly.size() < 3) continue;
        out_vertices.insert(out_vertices.end(), poly.begin(), poly.end());
        // A fan from the first corner, which works because a clipped triangle stays convex: five
        // corners give (0,1,2), (0,2,3) and (0,3,4), each shifted by base.
        for (int k = 1; k + 1 < static_cast<int>(poly.size()); ++k)
            out_indices.insert(out_indices.end(), {base, base + k, base + k + 1});
    }
}

}  // namespace engine
