#pragma once
// Where textures come from: the backend decodes and uploads; headless tests know names and sizes.
#include <cstdint>
#include <memory>
#include <string>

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
};

}  // namespace engine
