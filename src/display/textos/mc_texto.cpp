#include "display/textos/mc_texto.hpp"

#include <algorithm>
#include <vector>

#include "engine/runtime.hpp"

namespace {
constexpr const char* ellipsis = "\u2026";
}  // namespace

mc_texto::mc_texto(float x, float y, std::string_view font_name, std::uint32_t default_colour)
    : default_colour_(default_colour & 0xFFFFFF) {
    set_position(x, y);
    // Touches pass through to what lies beneath: the ball under its letter, the button under its number.
    set_touchable(false);
    txt_campo = engine::make<engine::text_field>(engine::runtime::assets().get_font(font_name));
    txt_campo->set_touchable(false);
    txt_campo->set_text("0");
    add_child(txt_campo);
    // Comes last because it writes to the field created above.
    set_size();
}

void mc_texto::set_texto(std::string_view text) {
    txt_campo->set_text(std::string(text));
}

void mc_texto::set_texto_fitted(std::string_view text) {
    txt_campo->set_text(std::string(text));
    if (txt_campo->layout().lines_total <= 1) return;
    // Where each character begins: the text is cut only there.
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < text.size(); ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) starts.push_back(i);
    const auto shortened = [&](std::size_t chars) {
        std::string head(text.substr(0, chars < starts.size() ? starts[chars] : text.size()));
        while (!head.empty() && head.back() == ' ') head.pop_back();
        return head + ellipsis;
    };
    // The most characters that still fit on the one line with the ellipsis.
    std::size_t lo = 0, hi = starts.size();
    while (lo < hi) {
        const std::size_t mid = (lo + hi + 1) / 2;
        txt_campo->set_text(shortened(mid));
        if (txt_campo->layout().lines_total <= 1)
            lo = mid;
        else
            hi = mid - 1;
    }
    txt_campo->set_text(shortened(lo));
}

void mc_texto::set_texto(const engine::value& v) {
    txt_campo->set_text(v.is_absent() ? std::string() : v.as_text());
}

void mc_texto::set_color(std::uint64_t colour) {
    txt_campo->set_color(static_cast<std::uint32_t>(colour & 0xFFFFFF));
}

void mc_texto::set_size() {
    box_ = {0, -18, 600, 100};
    txt_campo->set_scale(1);
    txt_campo->set_box(box_);
    txt_campo->set_align(engine::h_align::left);
    txt_campo->set_color(default_colour_);
    txt_campo->set_markup(false);
}

void mc_texto::preset(engine::h_align align, float width, float height, std::optional<std::uint32_t> colour,
                      bool markup) {
    float left = align == engine::h_align::left ? 0 : (align == engine::h_align::right ? -width : -width / 2);
    box_ = {left, -height / 2, width, height};
    txt_campo->set_scale(1);
    txt_campo->set_box(box_);
    txt_campo->set_align(align);
    if (colour) txt_campo->set_color(*colour);
    if (markup) txt_campo->set_markup(true);
}

float mc_texto::unwrapped_width() const {
    const engine::rect shown = txt_campo->box();
    // A box of no width and no height neither wraps nor clips.
    txt_campo->set_box({shown.x, shown.y, 0, 0});
    const float w = txt_campo->text_width() * txt_campo->scale_x();
    txt_campo->set_box(shown);
    return w;
}

void mc_texto::set_text_scale(float scale, bool same_breaks) {
    scale = std::clamp(scale, 0.01f, 1.0f);
    // The field is scaled about the label's anchor, so left, centred and right labels stay put.
    txt_campo->set_scale(scale);
    const float across = same_breaks ? 1 : 1 / scale;
    txt_campo->set_box({box_.x * across, box_.y / scale, box_.width * across, box_.height / scale});
}

void mc_texto::fit_lines_to_box() {
    set_text_scale(1);
    const float w = unwrapped_width();
    if (w > box_.width && box_.width > 0) set_text_scale(box_.width / w);
}
