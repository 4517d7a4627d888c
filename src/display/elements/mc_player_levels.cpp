#include "display/elements/mc_player_levels.hpp"

#include <cmath>

#include "engine/display/pixmap_scale.hpp"
#include "engine/runtime.hpp"

namespace {

engine::texture_factory* run_textures() {
    return engine::runtime::exists() ? engine::runtime::current().services().textures : nullptr;
}

// Where the mask file cannot be decoded (no renderer): the same opening, drawn here: opaque
// outside a circle that fills the square, one pixel of margin all round.
engine::pixmap drawn_mask(int w, int h) {
    engine::pixmap m(w, h);
    const float cx = static_cast<float>(w) / 2, cy = static_cast<float>(h) / 2, r = std::min(cx, cy) - 2.5f;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - cx, dy = static_cast<float>(y) + 0.5f - cy;
            const float edge = std::sqrt(dx * dx + dy * dy) - r;  // one pixel of soft edge
            const float a = std::clamp(edge, 0.0f, 1.0f);
            m.at(x, y) = static_cast<std::uint32_t>(std::lround(a * 255)) << 24;
        }
    return m;
}

}  // namespace

mc_player_levels::mc_player_levels(float x, float y) {
    set_position(x, y);
    player_levels_mask = engine::make<mc_image>(0.0f, 0.0f, "player_levels_mask", false);
    player_levels_mask->Imagen->set_pivot(-1, -1);
    player_levels_dots = engine::make<mc_image>(4.0f, 4.0f, "player_levels_dots", false);
    // The badge fills the frame's opening, under the frame.
    player_levels_placeholder = engine::make<mc_image>(4.0f, 4.0f, "player_levels_placeholder", false);
    set_placeholder(true);
}

void mc_player_levels::set_placeholder(bool on) {
    if (has_picture()) return;  // a photo stands in the placeholder's place for good
    if (on && !shows_placeholder()) {
        add_child(player_levels_placeholder);
        add_child(player_levels_dots);
    } else if (!on && shows_placeholder()) {
        remove_child(player_levels_placeholder);
        remove_child(player_levels_dots);
    }
}

const engine::pixmap& mc_player_levels::mask_pixels() {
    if (mask_) return *mask_;
    const auto& tex = player_levels_mask->Imagen->get_texture();
    if (auto* f = run_textures(); f && tex && !tex->source.empty()) mask_ = f->decode_file(tex->source);
    if (!mask_ || mask_->empty()) mask_ = drawn_mask(size + 2, size + 2);
    return *mask_;
}

void mc_player_levels::set_foto(const std::string& url) {
    if (url.empty() || !engine::runtime::exists()) return;
    ++loads_started_;
    std::weak_ptr<mc_player_levels> self = std::static_pointer_cast<mc_player_levels>(shared_from_this());
    engine::runtime::current().services().pictures->load(url, [self](std::optional<engine::pixmap> picture) {
        auto me = self.lock();
        if (!me || !picture || picture->empty()) return;  // a failure keeps what is shown
        me->show_picture(*picture);
    });
}

void mc_player_levels::show_picture(const engine::pixmap& picture) {
    if (!canvas_) canvas_.emplace("player_levels_canvas", size, size, run_textures());
    auto& canvas = *canvas_;
    canvas.clear();
    // A photo of any size fills the round frame, keeping its aspect.
    canvas.draw(engine::scaled_to_cover(picture, size, size), 0, 0);
    // The mask is a pixel larger than the canvas on every side, so no edge row of the photo is left.
    canvas.stamp(mask_pixels(), {{-1, -1}}, engine::blend_mode::erase);
    canvas.commit();
    if (!canvas_image_) {
        set_placeholder(false);
        canvas_image_ = engine::make<engine::image>(canvas.get_texture());
        if (!canvas.get_texture()) canvas_image_->set_texture(nullptr);
        add_child(canvas_image_);
        add_child(player_levels_dots);
    } else {
        canvas_image_->set_texture(canvas.get_texture());
    }
    if (on_picture_) on_picture_();
}
