/*
 * Implements two leaf nodes, a textured picture and a plain coloured rectangle, which both hand
 * their bounds and four corner colours to draw_rect. The picture repeats its single tint at all
 * four corners, while the rectangle may hold a different colour in each.
 */
#include "engine/display/image.hpp"

#include "engine/display/mesh.hpp"

namespace engine {

image::image(std::shared_ptr<const texture> tex) {
    set_texture(std::move(tex));
}

void image::set_texture(std::shared_ptr<const texture> tex, bool keep_size) {
    texture_ = std::move(tex);
    // With keep_size, a picture that never had a size stays at 0 by 0 and draws nothing.
    if (!keep_size) {
        frame_w_ = texture_ ? static_cast<float>(texture_->width) : 0;
        frame_h_ = texture_ ? static_cast<float>(texture_->height) : 0;
    }
}

bool image::get_property(std::string_view n, float& out) const {
    if (n == "color") {
        // A float holds every 24-bit integer exactly, so the colour survives the trip through the
        // property interface.
        out = static_cast<float>(color_);
        return true;
    }
    return node::get_property(n, out);
}

bool image::set_property(std::string_view n, float v) {
    if (n == "color") {
        // Negatives become 0 first, since converting a float of -1 or less to unsigned is
        // undefined.
        set_color(static_cast<std::uint32_t>(v < 0 ? 0 : v));
        return true;
    }
    return node::set_property(n, v);
}

void image::draw_self(render_target& target, const matrix& m, float alpha) const {
    if (!texture_ || frame_w_ <= 0 || frame_h_ <= 0) return;
    const std::uint32_t c[4] = {color_, color_, color_, color_};
    draw_rect(target, texture_.get(), m, own_bounds(), c, alpha, blend_);
}

quad::quad(float w, float h, std::uint32_t rgb) : w_(w), h_(h) {
    set_color(rgb);
}

void quad::set_color(std::uint32_t rgb) {
    for (auto& c : colors_) c = rgb & 0xFFFFFF;
}

void quad::set_vertical_gradient(std::uint32_t top, std::uint32_t bottom) {
    colors_[0] = colors_[1] = top & 0xFFFFFF;
    colors_[2] = colors_[3] = bottom & 0xFFFFFF;
}

void quad::draw_self(render_target& target, const matrix& m, float alpha) const {
    if (w_ <= 0 || h_ <= 0) return;
    draw_rect(target, nullptr, m, own_bounds(), colors_, alpha);
}

}  // namespace engine
