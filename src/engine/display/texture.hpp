#pragma once
// A texture known by name and size; the backend hangs its own pixels on `native`.
#include <memory>
#include <string>

namespace engine {

struct texture : std::enable_shared_from_this<texture> {
    std::string name;
    // The file it was read from, if any (its pixels can be decoded again from there).
    std::string source;
    int width = 0;
    int height = 0;
    // The region of the native texture this one covers, in 0..1 coordinates.
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    std::shared_ptr<void> native;

    // A region of this texture (a glyph of a font atlas, a frame of a sheet), in its pixels.
    std::shared_ptr<texture> sub(std::string sub_name, int x, int y, int w, int h) const {
        auto t = std::make_shared<texture>();
        t->name = std::move(sub_name);
        t->width = w;
        t->height = h;
        float du = u1 - u0, dv = v1 - v0;
        t->u0 = u0 + du * static_cast<float>(x) / static_cast<float>(width);
        t->v0 = v0 + dv * static_cast<float>(y) / static_cast<float>(height);
        t->u1 = u0 + du * static_cast<float>(x + w) / static_cast<float>(width);
        t->v1 = v0 + dv * static_cast<float>(y + h) / static_cast<float>(height);
        t->native = native;
        t->source = source;
        return t;
    }
};

}  // namespace engine
