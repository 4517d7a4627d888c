#pragma once
// A player's picture from a web address, 100 by 100, cut to a circle with a dotted frame. Each
// set_foto starts a load; every load that completes redraws, so the last one to complete wins;
// a failed load changes nothing. Until a photo has arrived (no address, or every load failed) it
// shows the game's own player badge, one texture shared by every picture; the canvas that a
// photo is drawn into is made with the first photo, so a list of players without photos costs
// no canvas at all.
#include <functional>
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
    // Only once a photo has arrived (has_picture()).
    const engine::render_texture& canvas() const { return *canvas_; }
    int loads_started() const { return loads_started_; }

    // Off for an owner that shows a placeholder of its own (the match row's ring and face):
    // nothing is drawn until a photo arrives.
    void set_placeholder(bool on);
    bool shows_placeholder() const { return player_levels_placeholder->parent() == this; }
    // Told once each time a photo is drawn.
    void on_picture(std::function<void()> f) { on_picture_ = std::move(f); }

    std::shared_ptr<mc_image> player_levels_mask;
    std::shared_ptr<mc_image> player_levels_dots;
    std::shared_ptr<mc_image> player_levels_placeholder;

private:
    const engine::pixmap& mask_pixels();

    std::optional<engine::render_texture> canvas_;
    std::shared_ptr<engine::image> canvas_image_;
    std::optional<engine::pixmap> mask_;
    std::function<void()> on_picture_;
    int loads_started_ = 0;
};
