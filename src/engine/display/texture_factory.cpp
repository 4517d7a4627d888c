#include "engine/display/texture_factory.hpp"

#include <array>
#include <cstdio>
#include <fstream>

namespace engine {

// Reads the size from the PNG header, so that layouts match the real run without decoding.
std::shared_ptr<texture> sizes_only_texture_factory::load_file(const std::string& name, const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::array<unsigned char, 24> head{};
    if (!in.read(reinterpret_cast<char*>(head.data()), head.size()) || head[1] != 'P' || head[2] != 'N' ||
        head[3] != 'G') {
        std::fprintf(stderr, "wendrake: cannot read picture '%s'\n", name.c_str());
        return nullptr;
    }
    auto be32 = [&](int o) { return (head[o] << 24) | (head[o + 1] << 16) | (head[o + 2] << 8) | head[o + 3]; };
    auto t = std::make_shared<texture>();
    t->name = name;
    t->width = be32(16);
    t->height = be32(20);
    t->source = path;
    return t;
}

}  // namespace engine
