#pragma once
// What the scene graph hands to a backend: coloured, textured triangles in stage units.
#include <cstdint>
#include <vector>

#include "engine/display/texture.hpp"

namespace engine {

struct vertex {
    float x, y;
    std::uint8_t r, g, b, a;
    float u, v;
};

enum class blend_mode { normal, add, erase };

class render_target {
public:
    virtual ~render_target() = default;
    virtual void clear(std::uint32_t rgb) = 0;
    // A null texture draws flat colour.
    virtual void draw_triangles(const texture* tex, const std::vector<vertex>& vertices,
                                const std::vector<int>& indices, blend_mode mode = blend_mode::normal) = 0;
};

}  // namespace engine
