#pragma once
// Where textures come from: the backend decodes and uploads; headless tests know names and sizes.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/display/pixmap.hpp"
#include "engine/display/texture.hpp"

namespace engine {

class pending_picture;

// How a picture file is meant: in full colour, or as a coverage mask whose one channel becomes
// the alpha of white pixels (glyph atlases, drawn tinted).
enum class picture_use { color, alpha_mask };

// A picture read and decoded on the CPU that is not yet a texture; the factory that decoded it
// keeps its pixels in `native`.
struct decoded_picture {
    int width = 0;
    int height = 0;
    std::string source;
    std::shared_ptr<void> native;
};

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

    // The two halves of `load_file`, so that files can be decoded away from the game thread.
    // `decode_picture` is safe on any thread (it touches no renderer); nothing when the file is
    // not a picture (the caller reports it). This default decodes nothing and leaves the whole
    // work to `make_texture`.
    virtual std::optional<decoded_picture> decode_picture(const std::string& path, picture_use /*use*/) {
        decoded_picture p;
        p.source = path;
        return p;
    }
    // Game thread only: the texture of a decoded picture (whose pixels it may take). Null on failure.
    virtual std::shared_ptr<texture> make_texture(const std::string& name, decoded_picture& picture) {
        return load_file(name, picture.source);
    }
    // Game thread only: a texture of the picture's size whose pixels are taken from `pixels` when
    // it is first drawn. This default takes them now. Null on failure.
    virtual std::shared_ptr<texture> make_lazy_texture(const std::string& name,
                                                       const std::shared_ptr<pending_picture>& pixels);
};

// The size from a PNG file's header, read without decoding; false when the file is no PNG.
bool read_png_size(const std::string& path, int& width, int& height);

// Textures with a name and a size and no pixels, for runs without a renderer.
class sizes_only_texture_factory : public texture_factory {
public:
    std::shared_ptr<texture> from_pixels(const std::string& name, int width, int height,
                                         const std::uint32_t*) override {
        auto t = std::make_shared<texture>();
        t->name = name;
        t->width = width;
        t->height = height;
        return t;
    }
    std::shared_ptr<texture> load_file(const std::string& name, const std::string& path) override;
    bool update_pixels(texture&, const std::uint32_t*) override { return true; }
    std::optional<decoded_picture> decode_picture(const std::string& path, picture_use use) override;
    std::shared_ptr<texture> make_texture(const std::string& name, decoded_picture& picture) override;
    // The size alone: nothing is ever drawn, so the pixels are never needed.
    std::shared_ptr<texture> make_lazy_texture(const std::string& name,
                                               const std::shared_ptr<pending_picture>& pixels) override;
};

}  // namespace engine
