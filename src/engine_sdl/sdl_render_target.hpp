/*
 * Turns triangle lists into SDL draw calls: plain rectangles go out as copies or fills, and other
 * shapes are clipped to the visible area first.
 */
#pragma once
// Draws the scene graph's triangles with SDL_RenderGeometry.
#include <SDL.h>

#include "engine/display/render.hpp"
#include "engine_sdl/sdl_texture_factory.hpp"

namespace engine_sdl {

class sdl_render_target : public engine::render_target {
public:
    explicit sdl_render_target(SDL_Renderer* r) : renderer_(r) {}
    void clear(std::uint32_t rgb) override;
    void draw_triangles(const engine::texture* tex, const std::vector<engine::vertex>& vertices,
                        const std::vector<int>& indices, engine::blend_mode mode) override;

protected:
    void clip_changed(const engine::rect* clip) override;

private:
    SDL_Renderer* renderer_;
    // Buffers kept between draws to reuse their capacity; each clipped draw refills them.
    std::vector<SDL_Vertex> scratch_;
    std::vector<engine::vertex> clipped_vertices_;
    std::vector<int> clipped_indices_;
};

}  // namespace engine_sdl
