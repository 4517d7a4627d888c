#pragma once
// Cuts triangles to an axis-aligned rectangle, interpolating colour and texture coordinates.
// SDL's software renderer can crash on textured triangles that reach far past its surface, so
// the backend hands it only what lies on the screen.
#include <vector>

#include "engine/display/geometry.hpp"
#include "engine/display/render.hpp"

namespace engine {

// Appends to out_vertices/out_indices the parts of the triangles inside `area`.
void clip_triangles(const std::vector<vertex>& vertices, const std::vector<int>& indices, const rect& area,
                    std::vector<vertex>& out_vertices, std::vector<int>& out_indices);

}  // namespace engine
