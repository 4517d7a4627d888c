#include "engine_sdl/sdl_render_target.hpp"

#include <algorithm>
#include <cmath>

namespace engine_sdl {

SDL_Texture* native_texture(const engine::texture& t) {
    return static_cast<SDL_Texture*>(t.native.get());
}

void sdl_render_target::clip_changed(const engine::rect* clip) {
    if (!clip) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    // Stage units are the renderer's logical units; whole pixels that cover the clip.
    int l = static_cast<int>(std::floor(clip->x)), t = static_cast<int>(std::floor(clip->y));
    int r = static_cast<int>(std::ceil(clip->x + clip->width)), b = static_cast<int>(std::ceil(clip->y + clip->height));
    SDL_Rect rc{l, t, std::max(0, r - l), std::max(0, b - t)};
    SDL_RenderSetClipRect(renderer_, &rc);
}

void sdl_render_target::clear(std::uint32_t rgb) {
    SDL_SetRenderDrawColor(renderer_, (rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF, 255);
    SDL_RenderClear(renderer_);
}

void sdl_render_target::draw_triangles(const engine::texture* tex, const std::vector<engine::vertex>& vertices,
                                       const std::vector<int>& indices, engine::blend_mode mode) {
    SDL_Texture* native = tex ? native_texture(*tex) : nullptr;
    if (tex && !native) return;  // a texture known by size only draws nothing
    scratch_.resize(vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const auto& v = vertices[i];
        scratch_[i] = SDL_Vertex{{v.x, v.y}, {v.r, v.g, v.b, v.a}, {v.u, v.v}};
    }
    if (native) {
        SDL_BlendMode bm = mode == engine::blend_mode::add ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
        SDL_SetTextureBlendMode(native, bm);
    } else {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    }
    SDL_RenderGeometry(renderer_, native, scratch_.data(), static_cast<int>(scratch_.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

}  // namespace engine_sdl
