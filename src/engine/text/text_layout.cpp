#include "engine/text/text_layout.hpp"

#include <algorithm>

namespace engine {

namespace {

struct line {
    std::size_t begin = 0, end = 0;  // characters [begin, end) of the text, trailing spaces excluded
    float width = 0;
};

bool is_space(char32_t c) {
    return c == U' ' || c == U'\t';
}

class measurer {
public:
    explicit measurer(const font& f) : f_(f) {}
    // Width of the characters [b, e) set on one line.
    float width(const std::vector<styled_char>& t, std::size_t b, std::size_t e) const {
        float w = 0;
        for (std::size_t i = b; i < e; ++i) {
            w += static_cast<float>(f_.glyph_for(t[i].code).advance);
            if (i + 1 < e) w += static_cast<float>(f_.kerning(t[i].code, t[i + 1].code));
        }
        return w;
    }

private:
    const font& f_;
};

// Breaks one paragraph [b, e) into lines no wider than max_w (when max_w > 0).
void break_paragraph(const std::vector<styled_char>& t, std::size_t b, std::size_t e, float max_w, const measurer& m,
                     std::vector<line>& out) {
    std::size_t start = b;
    while (true) {
        // A new line starts after the spaces at a wrap point.
        line ln{start, start, 0};
        std::size_t i = start;
        bool placed_word = false;
        while (i < e) {
            std::size_t word_end = i;
            while (word_end < e && !is_space(t[word_end].code)) ++word_end;
            float w = m.width(t, ln.begin, word_end);
            if (max_w <= 0 || w <= max_w) {
                ln.end = word_end;
                ln.width = w;
                placed_word = true;
                i = word_end;
                while (i < e && is_space(t[i].code)) ++i;
                if (i == e) break;
                continue;
            }
            if (placed_word) break;  // the word goes to the next line
            // A word wider than the box on a line of its own: break it between characters.
            std::size_t k = i;
            while (k < word_end && (k == i || m.width(t, ln.begin, k + 1) <= max_w)) ++k;
            ln.end = k;
            ln.width = m.width(t, ln.begin, k);
            i = k;
            placed_word = true;
            break;
        }
        if (!placed_word) ln.end = ln.begin = i;  // a paragraph of spaces, or an empty one
        out.push_back(ln);
        start = i;
        while (start < e && is_space(t[start].code)) ++start;
        if (start >= e) return;
    }
}

}  // namespace

text_layout layout_text(const font& f, const std::vector<styled_char>& t, const rect& box, h_align align,
                        std::uint32_t color) {
    text_layout out;
    measurer m(f);
    std::vector<line> lines;
    std::size_t b = 0;
    for (std::size_t i = 0; i <= t.size(); ++i) {
        if (i == t.size() || t[i].code == U'\n') {
            break_paragraph(t, b, i, box.width, m, lines);
            b = i + 1;
        }
    }
    if (t.empty()) lines.clear();
    out.lines_total = static_cast<int>(lines.size());

    const float lh = static_cast<float>(f.line_height());
    const float glyph_h = static_cast<float>(f.ascent() - f.descent());
    // A line fits while its body (one em from its top) stays inside the box: tall ascenders may
    // reach a little past the box, as the bitmap fonts' own boxes were drawn for.
    int fit = static_cast<int>(lines.size());
    if (box.height > 0) {
        fit = 0;
        while (fit < static_cast<int>(lines.size()) &&
               static_cast<float>(fit) * lh + static_cast<float>(f.size()) <= box.height + 0.5f)
            ++fit;
    }
    out.lines_drawn = fit;
    if (fit == 0) {
        out.bounds = {box.x, box.y, 0, 0};
        return out;
    }
    const float block_h = static_cast<float>(fit - 1) * lh + glyph_h;
    const float top = box.y + (box.height > 0 ? (box.height - block_h) / 2 : 0);

    rect bounds;
    bool any = false;
    for (int li = 0; li < fit; ++li) {
        const line& ln = lines[static_cast<std::size_t>(li)];
        float x = box.x;
        if (box.width > 0) {
            if (align == h_align::center)
                x += (box.width - ln.width) / 2;
            else if (align == h_align::right)
                x += box.width - ln.width;
        } else if (align == h_align::center) {
            x -= ln.width / 2;
        } else if (align == h_align::right) {
            x -= ln.width;
        }
        const float y = top + static_cast<float>(li) * lh;
        rect lr{x, y, ln.width, glyph_h};
        bounds = any ? bounds.united(lr) : lr;
        if (!any && ln.width <= 0) bounds = {x, y, 0, glyph_h};
        any = true;
        float pen = x;
        for (std::size_t i = ln.begin; i < ln.end; ++i) {
            const glyph& g = f.glyph_for(t[i].code);
            if (g.w > 0 && g.h > 0)
                out.glyphs.push_back({&g, pen + static_cast<float>(g.xo), y + static_cast<float>(g.yo),
                                      t[i].has_color ? t[i].color : color});
            pen += static_cast<float>(g.advance);
            if (i + 1 < ln.end) pen += static_cast<float>(f.kerning(t[i].code, t[i + 1].code));
        }
    }
    out.bounds = bounds;
    return out;
}

}  // namespace engine
