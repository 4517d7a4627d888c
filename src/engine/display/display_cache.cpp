/*
 * Records draw calls as copies of their vertices and indices, then plays them back in the same
 * order through a matrix and an opacity.
 */
#include "engine/display/display_cache.hpp"

#include <cmath>

namespace engine {

void display_cache::draw_triangles(const texture* tex, const std::vector<vertex>& vertices,
                                   const std::vector<int>& indices, blend_mode mode) {
    call c{tex, nullptr, vertices, indices, mode};
    if (tex) c.keep = tex->weak_from_this().lock();
    calls_.push_back(std::move(c));
}

void display_cache::replay(render_target& target, const matrix& m, float alpha) const {
    for (const call& c : calls_) {
        scratch_.resize(c.vertices.size());
        for (std::size_t i = 0; i < c.vertices.size(); ++i) {
            vertex v = c.vertices[i];
            const point p = m.apply(v.x, v.y);
            v.x = p.x;
            v.y = p.y;
            // Only the copy is faded, so replays do not compound: a stored 200 at alpha 0.5 is
            // sent as 100 each time.
            v.a = static_cast<std::uint8_t>(std::lround(static_cast<float>(v.a) * std::clamp(alpha, 0.0f, 1.0f)));
            scratch_[i] = v;
        }
        target.draw_triangles(c.tex, scratch_, c.indices, c.mode);
    }
}

}  // namespace engine
