#pragma once
// A player's picture from a web address, 100 by 100, cut to a circle with a dotted frame. Each
// set_foto starts a load; every load that completes redraws, so the last one to complete wins;
// a failed load changes nothing.
#include <memory>
#include <optional>
#include <string>

#include "display/mc_image.hpp"
#include "engine/display/image.hpp"
#include "engine/display/pixmap.hpp"
#include "engine/display/render_texture.hpp"

class mc_player_levels : public engine::node {
public:
    static constexpr int size = 100;

    mc_player_levels(float x, float y);

    void set_foto(const std::string& url);
    // A loaded picture, as it arrives from the loader (public for the loader's answer and tests).
    void show_picture(const engine::pixmap& picture);

    bool has_picture() const { return canvas_image_ != nullptr; }
    const engine::render_texture& canvas() const { return canvas_; }
    int loads_started() const { return loads_started_; }

    std::shared_ptr<mc_image> player_levels_mask;
    std::shared_ptr<mc_image> player_levels_dots;

private:
    const engine::pixmap& mask_pixels();

    engine::render_texture canvas_;
    std::shared_ptr<engine::image> canvas_image_;
    std::optional<engine::pixmap> mask_;
    int loads_started_ = 0;
};
