/*
 * Lays text out into glyphs and draws them as one batch of quads. The setters only store a value
 * and mark the layout stale; layout() rebuilds it when it is next measured or drawn, so several
 * changes in a row cost one layout.
 */
#include "engine/display/text_field.hpp"

#include "engine/display/mesh.hpp"
#include "engine/text/markup.hpp"

namespace engine {

text_field::text_field(std::shared_ptr<const font> f) : font_(std::move(f)) {}

void text_field::set_text(std::string t) {
    // Setting the same text again keeps the finished layout.
    if (t == text_) return;
    text_ = std::move(t);
    dirty_ = true;
}

void text_field::set_font(std::shared_ptr<const font> f) {
    font_ = std::move(f);
    dirty_ = true;
}

void text_field::set_box(const rect& r) {
    box_ = r;
    dirty_ = true;
}

void text_field::set_align(h_align a) {
    align_ = a;
    dirty_ = true;
}

void text_field::set_color(std::uint32_t rgb) {
    color_ = rgb & 0xFFFFFF;
    dirty_ = true;
}

void text_field::set_markup(bool on) {
    markup_ = on;
    dirty_ = true;
}

const text_layout& text_field::layout() const {
    if (dirty_) {
        if (font_) {
            layout_ = layout_text(*font_, markup_ ? parse_markup(text_) : plain_text(text_), box_, align_, color_);
        } else {
            // Without a font the field still has a position: an empty rectangle at the corner of
            // its box.
            layout_ = {};
            layout_.bounds = {box_.x, box_.y, 0, 0};
        }
        dirty_ = false;
    }
    return layout_;
}

void text_field::draw_self(render_target& target, const matrix& m, float alpha) const {
    const text_layout& l = layout();
    if (!font_ || !font_->atlas() || l.glyphs.empty()) return;
    const texture& atlas = *font_->atlas();
    if (atlas.width <= 0 || atlas.height <= 0) return;
    // One batch for the whole field: every glyph comes from the same atlas.
    std::vector<vertex> vs;
    std::vector<int> idx;
    vs.reserve(l.glyphs.size() * 4);
    idx.reserve(l.glyphs.size() * 6);
    // Texture coordinates per atlas pixel, since the atlas may itself be a region of a larger
    // texture. For a 256 pixel wide atlas covering u from 0.5 to 1, a glyph at x = 128 starts at
    // 0.75.
    const float su = (atlas.u1 - atlas.u0) / static_cast<float>(atlas.width);
    const float sv = (atlas.v1 - atlas.v0) / static_cast<float>(atlas.height);
    for (const auto& p : l.glyphs) {
        const glyph& g = *p.g;
        float u0 = atlas.u0 + su * static_cast<float>(g.x), v0 = atlas.v0 + sv * static_cast<float>(g.y);
        float u1 = atlas.u0 + su * static_cast<float>(g.x + g.w), v1 = atlas.v0 + sv * static_cast<float>(g.y + g.h);
        float x0 = p.x, y0 = p.y, x1 = p.x + static_cast<float>(g.w), y1 = p.y + static_cast<float>(g.h);
        int base = static_cast<int>(vs.size());
        vs.push_back(make_vertex(m, x0, y0, p.color, alpha, u0, v0));
        vs.push_back(make_vertex(m, x1, y0, p.color, alpha, u1, v0));
        vs.push_back(make_vertex(m, x0, y1, p.color, alpha, u0, v1));
        vs.push_back(make_vertex(m, x1, y1, p.color, alpha, u1, v1));
        // Two triangles share the diagonal from top right to bottom left. The second glyph has
        // base 4 and adds 4, 5, 6, 5, 7, 6.
        for (int k : {0, 1, 2, 1, 3, 2}) idx.push_back(base + k);
    }
    target.draw_triangles(&atlas, vs, idx);
}

}  // namespace engine
