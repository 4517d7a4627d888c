/*
 * Builds textures that carry a name, a size and a source path but no pixels, and supplies the
 * default that turns a pending picture into a texture at once. In the sizes-only factory load_file
 * runs decode_picture, which reads just the PNG header, and passes the result to make_texture.
 */
#include "engine/display/texture_factory.hpp"

#include <array>
#include <cstdio>
#include <fstream>

#include "engine/display/pending_picture.hpp"

namespace engine {

// Layouts match the real run without decoding.
bool read_png_size(const std::string& path, int& width, int& height) {
    std::ifstream in(path, std::ios::binary);
    std::array<unsigned char, 24> head{};
    // The 24 bytes end exactly after the height, so a shorter file fails here.
    if (!in.read(reinterpret_cast<char*>(head.data()), head.size()) || head[1] != 'P' || head[2] != 'N' ||
        head[3] != 'G')
        return false;
    // PNG stores numbers with the high byte first: the bytes 0, 0, 1, 44 give 300.
    auto be32 = [&](int o) { return (head[o] << 24) | (head[o + 1] << 16) | (head[o + 2] << 8) | head[o + 3]; };
    width = be32(16);
    height = be32(20);
    return width > 0 && height > 0;
}

std::shared_ptr<texture> texture_factory::make_lazy_texture(const std::string& name,
                                                            const std::shared_ptr<pending_picture>& pixels) {
    // This may decode on the calling thread or block until a worker finishes. It also empties the
    // pending picture, so a second texture from the same one comes out null.
    auto p = pixels ? pixels->take() : std::nullopt;
    return p ? make_texture(name, *p) : nullptr;
}

std::shared_ptr<texture> sizes_only_texture_factory::load_file(const std::string& name, const std::string& path) {
    auto p = decode_picture(path, picture_use::color);
    if (!p) {
        std::fprintf(stderr, "wendrake: cannot read picture '%s'\n", name.c_str());
        return nullptr;
    }
    return make_texture(name, *p);
}

std::optional<decoded_picture> sizes_only_texture_factory::decode_picture(const std::string& path, picture_use) {
    decoded_picture p;
    if (!read_png_size(path, p.width, p.height)) return std::nullopt;
    p.source = path;
    return p;
}

std::shared_ptr<texture> sizes_only_texture_factory::make_texture(const std::string& name, decoded_picture& picture) {
    auto t = std::make_shared<texture>();
    t->name = name;
    t->width = picture.width;
    t->height = picture.height;
    t->source = picture.source;
    return t;
}

std::shared_ptr<texture> sizes_only_texture_factory::make_lazy_texture(const std::string& name,
                                                                       const std::shared_ptr<pending_picture>& pixels) {
    // The size was given when the pending picture was built, so nothing is decoded or taken here.
    if (!pixels) return nullptr;
    auto t = std::make_shared<texture>();
    t->name = name;
    t->width = pixels->width();
    t->height = pixels->height();
    t->source = pixels->path();
    return t;
}

}  // namespace engine
