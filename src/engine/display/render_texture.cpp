/*
 * Blends pictures into a canvas of straight-alpha pixels and hands the result to the texture
 * factory on demand. Both draw() and stamp() go through blit(), which clips, picks the blend
 * function for each pixel and marks the canvas dirty; commit() uploads only then.
 */
#include "engine/display/render_texture.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

render_texture::render_texture(std::string name, int width, int height, texture_factory* factory)
    : name_(std::move(name)), pixels_(width, height), factory_(factory) {}

void render_texture::clear() {
    std::fill(pixels_.pixels.begin(), pixels_.pixels.end(), 0u);
    dirty_ = true;
}

void render_texture::draw(const pixmap& src, int x, int y) {
    blit(src, x, y, blend_mode::normal);
}

void render_texture::stamp(const pixmap& src, const std::vector<point>& at, blend_mode mode) {
    // Points are blended one after another, so overlapping stamps build up. Halves round away from
    // zero: 2.5 becomes 3.
    for (const point& p : at) blit(src, static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y)), mode);
}

namespace {

std::uint32_t over(std::uint32_t d, std::uint32_t s) {
    const std::uint32_t sa = s >> 24;
    if (sa == 255) return s;
    if (sa == 0) return d;
    const std::uint32_t da = d >> 24;
    // Straight alpha: out_a = sa + da (1 - sa), colour weighted by each share.
    const std::uint32_t da_part = da * (255 - sa) / 255;
    // Never zero, as sa is at least 1 here. With both alphas 128, da_part is 63 and oa 191, so
    // white over black gives 255 * 128 / 191 = 170.
    const std::uint32_t oa = sa + da_part;
    auto ch = [&](int shift) {
        const std::uint32_t sc = (s >> shift) & 0xFF, dc = (d >> shift) & 0xFF;
        return ((sc * sa + dc * da_part) / oa) & 0xFF;
    };
    return (oa << 24) | (ch(16) << 16) | (ch(8) << 8) | ch(0);
}

std::uint32_t erase(std::uint32_t d, std::uint32_t s) {
    const std::uint32_t sa = s >> 24;
    if (sa == 0) return d;
    const std::uint32_t na = (d >> 24) * (255 - sa) / 255;
    // A pixel erased completely loses its colour too, so it equals a cleared one.
    return na == 0 ? 0u : (na << 24) | (d & 0xFFFFFF);
}

std::uint32_t add(std::uint32_t d, std::uint32_t s) {
    const std::uint32_t sa = s >> 24;
    auto ch = [&](int shift) {
        // Saturates instead of wrapping into the next channel: 200 plus 200 at alpha 128 is 300,
        // kept at 255.
        return std::min<std::uint32_t>(255, ((d >> shift) & 0xFF) + ((s >> shift) & 0xFF) * sa / 255);
    };
    const std::uint32_t a = std::max(d >> 24, sa);
    return (a << 24) | (ch(16) << 16) | (ch(8) << 8) | ch(0);
}

}  // namespace

void render_texture::blit(const pixmap& src, int x, int y, blend_mode mode) {
    if (src.empty() || pixels_.empty()) return;
    // The overlap in canvas coordinates. With x = -3 the loop starts at canvas column 0, which
    // reads source column 3.
    const int x0 = std::max(0, x), y0 = std::max(0, y);
    const int x1 = std::min(pixels_.width, x + src.width), y1 = std::min(pixels_.height, y + src.height);
    if (x0 >= x1 || y0 >= y1) return;
    for (int py = y0; py < y1; ++py) {
        for (int px = x0; px < x1; ++px) {
            std::uint32_t& d = pixels_.at(px, py);
            const std::uint32_t s = src.at(px - x, py - y);
            switch (mode) {
                case blend_mode::normal:
                    d = over(d, s);
                    break;
                case blend_mode::erase:
                    d = erase(d, s);
                    break;
                case blend_mode::add:
                    d = add(d, s);
                    break;
            }
        }
    }
    dirty_ = true;
}

void render_texture::commit() {
    if (!dirty_) return;
    dirty_ = false;
    if (!factory_ || pixels_.empty()) return;
    // If the update in place is refused, a new texture replaces this one, and holders of the old
    // pointer keep the old pixels.
    if (texture_ && factory_->update_pixels(*texture_, pixels_.pixels.data())) return;
    texture_ = factory_->from_pixels(name_, pixels_.width, pixels_.height, pixels_.pixels.data());
}

}  // namespace engine
