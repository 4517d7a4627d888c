#pragma once
// A picture that the game draws into: pictures copied in, one picture stamped at many points in
// one batch, normally or as an eraser. The pixels live on the CPU, so the erase works the same on
// every renderer (the software renderer has no custom blend modes); commit() uploads them once,
// into the same texture when the backend can update one in place.
#include <memory>
#include <string>
#include <vector>

#include "engine/display/geometry.hpp"
#include "engine/display/pixmap.hpp"
#include "engine/display/render.hpp"
#include "engine/display/texture_factory.hpp"

namespace engine {

class render_texture {
public:
    // Without a factory the pixels are kept and no texture is made (runs without a renderer).
    render_texture(std::string name, int width, int height, texture_factory* factory);

    int width() const { return pixels_.width; }
    int height() const { return pixels_.height; }
    const pixmap& pixels() const { return pixels_; }

    // All transparent.
    void clear();
    // The picture at its own size with its top-left corner at (x, y), drawn over what is there.
    void draw(const pixmap& src, int x, int y);
    // The picture with its top-left corner at each point. `erase`: where the picture is opaque
    // the canvas becomes transparent, in proportion to the picture's alpha.
    void stamp(const pixmap& src, const std::vector<point>& at, blend_mode mode);

    // Uploads the pixels if anything changed since the last commit. The texture object stays the
    // same across commits when the backend updates in place; texture() always gives the current one.
    void commit();
    std::shared_ptr<const texture> get_texture() const { return texture_; }
    bool dirty() const { return dirty_; }

private:
    void blit(const pixmap& src, int x, int y, blend_mode mode);

    std::string name_;
    pixmap pixels_;
    texture_factory* factory_;
    std::shared_ptr<texture> texture_;
    bool dirty_ = true;
};

}  // namespace engine
