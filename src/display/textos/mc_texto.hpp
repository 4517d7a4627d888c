#pragma once
// The shape that every text label shares: an untouchable container around one text field in
// one font, anchored at its origin, with presets that set the field's box, alignment and colour.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/display/text_field.hpp"
#include "engine/value.hpp"

class mc_texto : public engine::node {
public:
    void set_texto(std::string_view text);
    void set_texto(const char* text) { set_texto(std::string_view(text ? text : "")); }
    void set_texto(const std::string& text) { set_texto(std::string_view(text)); }
    // On one line of the label's box: a text that would wrap is cut after a whole character and
    // ends with an ellipsis. For names, whose length nobody here chose.
    void set_texto_fitted(std::string_view text);
    // Numbers show in decimal; an absent value shows nothing.
    void set_texto(const engine::value& v);
    void set_texto(int n) { set_texto(engine::value(n)); }
    void set_texto(long n) { set_texto(engine::value(n)); }
    void set_texto(long long n) { set_texto(engine::value(n)); }
    void set_texto(double n) { set_texto(engine::value(n)); }
    // Only the lowest 24 bits count.
    void set_color(std::uint64_t colour);
    // The default box: (0, -18), 600 by 100, left-aligned, in the class's own colour.
    void set_size();
    // The width of the text's widest line as written, before any wrapping, at the label's size.
    float unwrapped_width() const;
    // Draws the text at `scale` of its size (at most 1), anchored where the preset put it, in the
    // same box: the text then breaks as it would at full size in a box 1 / scale wide. With
    // `same_breaks` it breaks where it breaks at full size, in a box `scale` as wide.
    void set_text_scale(float scale, bool same_breaks = false);
    // The text at its size, or smaller so that no line of it is wider than the box (a label
    // whose lines are written out, such as the rules of a match, keeps them whole).
    void fit_lines_to_box();

    std::shared_ptr<engine::text_field> txt_campo;

protected:
    mc_texto(float x, float y, std::string_view font_name, std::uint32_t default_colour);
    // Puts the anchor at the box's vertical middle and at its left edge, middle or right edge.
    // No colour keeps the label's colour.
    void preset(engine::h_align align, float width, float height, std::optional<std::uint32_t> colour,
                bool markup = false);

private:
    std::uint32_t default_colour_;
    engine::rect box_;  // the box at full size, as the preset set it
};
