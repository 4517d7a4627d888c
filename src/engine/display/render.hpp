#pragma once
// What the scene graph hands to a backend: coloured, textured triangles in stage units.
#include <cstdint>
#include <vector>

#include "engine/display/geometry.hpp"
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

    // Clipping to an axis-aligned rectangle in stage units; nested clips intersect. A backend that
    // cannot clip ignores it (drawing stays correct, only unclipped).
    void push_clip(const rect& r) {
        rect c = r;
        if (!clips_.empty()) c = intersect(clips_.back(), r);
        clips_.push_back(c);
        clip_changed(&clips_.back());
    }
    void pop_clip() {
        if (clips_.empty()) return;
        clips_.pop_back();
        clip_changed(clips_.empty() ? nullptr : &clips_.back());
    }
    // The clip in force, or null.
    const rect* current_clip() const { return clips_.empty() ? nullptr : &clips_.back(); }

protected:
    virtual void clip_changed(const rect* /*clip or null*/) {}

protected:
    static rect intersect(const rect& a, const rect& b) {
        float l = std::max(a.x, b.x), t = std::max(a.y, b.y);
        float r = std::min(a.x + a.width, b.x + b.width), btm = std::min(a.y + a.height, b.y + b.height);
        return {l, t, std::max(0.0f, r - l), std::max(0.0f, btm - t)};
    }

private:
    std::vector<rect> clips_;
};

}  // namespace engine
