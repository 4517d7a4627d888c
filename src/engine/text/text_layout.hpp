#pragma once
// Lays text out in a box: word wrap (a word wider than the box breaks between characters),
// newlines, horizontal alignment, vertical centring, and lines past the box's lower edge dropped.
#include <cstdint>
#include <vector>

#include "engine/display/geometry.hpp"
#include "engine/text/font.hpp"
#include "engine/text/markup.hpp"

namespace engine {

enum class h_align { left, center, right };

struct placed_glyph {
    const glyph* g = nullptr;
    float x = 0, y = 0;  // the bitmap's top-left in the box's space
    std::uint32_t color = 0;
};

struct text_layout {
    std::vector<placed_glyph> glyphs;
    rect bounds;  // the drawn lines: their advance widths by their glyph height
    int lines_drawn = 0;
    int lines_total = 0;
};

// A box of zero or negative width does not wrap; one of zero or negative height does not clip.
text_layout layout_text(const font& f, const std::vector<styled_char>& text, const rect& box, h_align align,
                        std::uint32_t color);

}  // namespace engine
