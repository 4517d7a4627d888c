#pragma once
// A text field of the scene graph: text in one bitmap font, laid out in a box with an alignment
// and a colour, optionally read as markup with colour spans. It is measured by its drawn text.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/display/node.hpp"
#include "engine/text/font.hpp"
#include "engine/text/text_layout.hpp"

namespace engine {

class text_field : public node {
public:
    explicit text_field(std::shared_ptr<const font> f = nullptr);

    const std::string& text() const { return text_; }
    void set_text(std::string t);
    const std::shared_ptr<const font>& get_font() const { return font_; }
    void set_font(std::shared_ptr<const font> f);
    // The box, relative to the field's origin.
    const rect& box() const { return box_; }
    void set_box(const rect& r);
    h_align align() const { return align_; }
    void set_align(h_align a);
    std::uint32_t color() const { return color_; }
    void set_color(std::uint32_t rgb);
    bool markup() const { return markup_; }
    void set_markup(bool on);

    // What is drawn, laid out on demand.
    const text_layout& layout() const;
    rect text_bounds() const { return layout().bounds; }
    float text_width() const { return layout().bounds.width; }
    float text_height() const { return layout().bounds.height; }

    rect own_bounds() const override { return text_bounds(); }

protected:
    void draw_self(render_target& target, const matrix& m, float alpha) const override;

private:
    std::string text_;
    std::shared_ptr<const font> font_;
    rect box_;
    h_align align_ = h_align::left;
    std::uint32_t color_ = 0xFFFFFF;
    bool markup_ = false;
    mutable bool dirty_ = true;
    mutable text_layout layout_;
};

}  // namespace engine
