#include "engine_sdl/sdl_render_target.hpp"

#include <algorithm>
#include <cmath>

#include "engine/display/clip_triangles.hpp"

namespace engine_sdl {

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

namespace {

// A textured rectangle of one colour, as the scene graph's pictures are: drawn with
// SDL_RenderCopyExF, which every renderer handles well. (SDL's software renderer crashes on
// SDL_RenderGeometry with large textures.)
bool copy_as_rectangle(SDL_Renderer* renderer, SDL_Texture* native, const std::vector<engine::vertex>& vs,
                       const std::vector<int>& idx) {
    static const int quad_order[6] = {0, 1, 2, 1, 3, 2};
    if (vs.size() != 4 || idx.size() != 6 || !std::equal(idx.begin(), idx.end(), quad_order)) return false;
    const auto &a = vs[0], &b = vs[1], &c = vs[2], &d = vs[3];
    for (const auto* v : {&b, &c, &d})
        if (v->r != a.r || v->g != a.g || v->b != a.b || v->a != a.a) return false;
    const float ex = b.x - a.x, ey = b.y - a.y, fx = c.x - a.x, fy = c.y - a.y;
    const float w = std::hypot(ex, ey), h = std::hypot(fx, fy);
    if (w < 1e-3f || h < 1e-3f) return true;                        // nothing to draw
    if (std::abs(ex * fx + ey * fy) > 1e-3f * w * h) return false;  // sheared
    if (std::abs(d.x - (b.x + c.x - a.x)) > 0.01f || std::abs(d.y - (b.y + c.y - a.y)) > 0.01f) return false;
    if (a.u > b.u || a.v > c.v || a.v != b.v || a.u != c.u) return false;
    int tw = 0, th = 0;
    SDL_QueryTexture(native, nullptr, nullptr, &tw, &th);
    const SDL_Rect src{static_cast<int>(std::lround(a.u * tw)), static_cast<int>(std::lround(a.v * th)),
                       static_cast<int>(std::lround((b.u - a.u) * tw)),
                       static_cast<int>(std::lround((c.v - a.v) * th))};
    if (src.w <= 0 || src.h <= 0) return true;
    const float cx = (a.x + d.x) / 2, cy = (a.y + d.y) / 2;
    const SDL_FRect dst{cx - w / 2, cy - h / 2, w, h};
    const bool mirrored = ex * fy - ey * fx < 0;
    const double angle = std::atan2(ey, ex) * 180.0 / 3.14159265358979323846;
    SDL_SetTextureColorMod(native, a.r, a.g, a.b);
    SDL_SetTextureAlphaMod(native, a.a);
    // Upright and unmirrored, as most pictures are: the plain copy. The software renderer turns
    // every SDL_RenderCopyEx through a rotated copy of the picture, even by 0 degrees, which
    // costs a fresh surface and a pass over its pixels before the blend.
    if (!mirrored && ey == 0 && ex > 0)
        SDL_RenderCopyF(renderer, native, &src, &dst);
    else
        SDL_RenderCopyExF(renderer, native, &src, &dst, angle, nullptr, mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
    return true;
}

// An upright flat rectangle of one colour, filled with SDL_RenderFillRectF: the software renderer
// blends it row by row, where SDL_RenderGeometry rasterises two triangles pixel by pixel (several
// times slower for a full-screen curtain). Flat colour blends normally whatever the mode, as the
// triangles below do.
bool fill_as_rectangle(SDL_Renderer* renderer, const std::vector<engine::vertex>& vs, const std::vector<int>& idx) {
    static const int quad_order[6] = {0, 1, 2, 1, 3, 2};
    if (vs.size() != 4 || idx.size() != 6 || !std::equal(idx.begin(), idx.end(), quad_order)) return false;
    const auto &a = vs[0], &b = vs[1], &c = vs[2], &d = vs[3];
    for (const auto* v : {&b, &c, &d})
        if (v->r != a.r || v->g != a.g || v->b != a.b || v->a != a.a) return false;
    // Corners 0 and 1 share a row, 0 and 2 a column, and 3 closes the rectangle.
    if (a.y != b.y || a.x != c.x || d.x != b.x || d.y != c.y) return false;
    const float l = std::min(a.x, b.x), r = std::max(a.x, b.x), t = std::min(a.y, c.y), btm = std::max(a.y, c.y);
    if (r - l <= 0 || btm - t <= 0 || a.a == 0) return true;  // nothing to draw
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, a.r, a.g, a.b, a.a);
    const SDL_FRect rc{l, t, r - l, btm - t};
    SDL_RenderFillRectF(renderer, &rc);
    return true;
}

}  // namespace

void sdl_render_target::draw_triangles(const engine::texture* tex, const std::vector<engine::vertex>& vertices,
                                       const std::vector<int>& indices, engine::blend_mode mode) {
    SDL_Texture* native = tex ? native_texture(*tex) : nullptr;
    if (tex && !native) return;  // a texture known by size only draws nothing
    if (native) {
        SDL_SetTextureBlendMode(native, mode == engine::blend_mode::add ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
        if (copy_as_rectangle(renderer_, native, vertices, indices)) return;
    } else if (fill_as_rectangle(renderer_, vertices, indices)) {
        return;
    }
    // Only what lies on the screen (and inside the clip) reaches SDL.
    int w = 0, h = 0;
    SDL_RenderGetLogicalSize(renderer_, &w, &h);
    if (w == 0 || h == 0) SDL_GetRendererOutputSize(renderer_, &w, &h);
    engine::rect area{0, 0, static_cast<float>(w), static_cast<float>(h)};
    if (const engine::rect* c = current_clip()) area = intersect(area, *c);
    clipped_vertices_.clear();
    clipped_indices_.clear();
    engine::clip_triangles(vertices, indices, area, clipped_vertices_, clipped_indices_);
    if (clipped_indices_.empty()) return;
    scratch_.resize(clipped_vertices_.size());
    for (std::size_t i = 0; i < clipped_vertices_.size(); ++i) {
        const auto& v = clipped_vertices_[i];
        scratch_[i] = SDL_Vertex{{v.x, v.y}, {v.r, v.g, v.b, v.a}, {v.u, v.v}};
    }
    if (native) {
        SDL_BlendMode bm = mode == engine::blend_mode::add ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
        SDL_SetTextureBlendMode(native, bm);
    } else {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    }
    SDL_RenderGeometry(renderer_, native, scratch_.data(), static_cast<int>(scratch_.size()), clipped_indices_.data(),
                       static_cast<int>(clipped_indices_.size()));
}

}  // namespace engine_sdl
