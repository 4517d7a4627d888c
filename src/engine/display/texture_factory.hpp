#pragma once
// Where textures come from: the backend decodes and uploads; headless tests know names and sizes.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/display/pixmap.hpp"
#include "engine/display/texture.hpp"

namespace engine {

class texture_factory {
public:
    virtual ~texture_factory() = default;
    // Pixels are 0xAARRGGBB, row by row. Null on failure.
    virtual std::shared_ptr<texture> from_pixels(const std::string& name, int width, int height,
                                                 const std::uint32_t* pixels) = 0;
    // A PNG file decoded into a texture; null (and a line on stderr) when it cannot be read.
    virtual std::shared_ptr<texture> load_file(const std::string& name, const std::string& path) = 0;
    // Replaces the pixels of a texture this factory made, same size; false when it cannot (the
    // caller then makes a new texture).
    virtual bool update_pixels(texture& /*t*/, const std::uint32_t* /*pixels*/) { return false; }
    // A PNG or JPEG picture decoded to CPU pixels; nothing for any other format or a damaged one.
    // Called from the picture loader's worker thread: it touches no renderer and no shared state.
    virtual std::optional<pixmap> decode(const std::string& /*bytes*/) { return std::nullopt; }
    virtual std::optional<pixmap> decode_file(const std::string& /*path*/) { return std::nullopt; }
};

// Textures with a name and a size and no pixels, for runs without a renderer.
class sizes_only_texture_factory : public texture_factory {
public:
    std::shared_ptr<texture> from_pixels(const std::string& name, int width, int height, const std::uint32_t*) override {
        auto t = std::make_shared<texture>();
        t->name = name;
        t->width = width;
        t->height = height;
        return t;
    }
    std::shared_ptr<texture> load_file(const std::string& name, const std::string& path) override;
    bool update_pixels(texture&, const std::uint32_t*) override { return true; }
};

}  // namespace engine
