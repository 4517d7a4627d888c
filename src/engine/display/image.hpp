#pragma once
// A picture of one texture, tinted by a 24-bit colour.
#include <cstdint>
#include <memory>

#include "engine/display/node.hpp"
#include "engine/display/texture.hpp"

namespace engine {

class image : public node {
public:
    explicit image(std::shared_ptr<const texture> tex = nullptr);

    const std::shared_ptr<const texture>& get_texture() const { return texture_; }
    // Keeps the current drawn size only when asked; by default the new texture's size is taken.
    void set_texture(std::shared_ptr<const texture> tex, bool keep_size = false);
    std::uint32_t color() const { return color_; }
    void set_color(std::uint32_t rgb) { color_ = rgb & 0xFFFFFF; }
    bool smoothing() const { return smoothing_; }
    void set_smoothing(bool on) { smoothing_ = on; }
    blend_mode blend() const { return blend_; }
    void set_blend(blend_mode m) { blend_ = m; }

    rect own_bounds() const override { return {0, 0, frame_w_, frame_h_}; }
    // The picture's size in its own space, before scaling.
    float frame_width() const { return frame_w_; }
    float frame_height() const { return frame_h_; }

    bool get_property(std::string_view name, float& out) const override;
    bool set_property(std::string_view name, float v) override;

protected:
    void draw_self(render_target& target, const matrix& m, float alpha) const override;

private:
    std::shared_ptr<const texture> texture_;
    float frame_w_ = 0, frame_h_ = 0;
    std::uint32_t color_ = 0xFFFFFF;
    bool smoothing_ = true;
    blend_mode blend_ = blend_mode::normal;
};

// A flat rectangle of one colour, or a vertical or corner gradient.
class quad : public node {
public:
    quad(float w, float h, std::uint32_t rgb = 0xFFFFFF);

    std::uint32_t color() const { return colors_[0]; }
    void set_color(std::uint32_t rgb);
    void set_vertex_color(int corner, std::uint32_t rgb) { colors_[corner & 3] = rgb & 0xFFFFFF; }
    void set_vertical_gradient(std::uint32_t top, std::uint32_t bottom);
    float quad_width() const { return w_; }
    float quad_height() const { return h_; }
    void set_size(float w, float h) { w_ = w, h_ = h; }

    rect own_bounds() const override { return {0, 0, w_, h_}; }

protected:
    void draw_self(render_target& target, const matrix& m, float alpha) const override;

private:
    float w_, h_;
    std::uint32_t colors_[4];
};

}  // namespace engine
