#include "engine_sdl/sdl_texture_factory.hpp"

#include <SDL_image.h>

#include <cstdio>

namespace engine_sdl {

std::shared_ptr<engine::texture> sdl_texture_factory::from_surface(const std::string& name, SDL_Surface* surface) {
    SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer_, surface);
    if (!tex) {
        std::fprintf(stderr, "wendrake: cannot upload picture '%s': %s\n", name.c_str(), SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    auto t = std::make_shared<engine::texture>();
    t->name = name;
    t->width = surface->w;
    t->height = surface->h;
    t->native = std::shared_ptr<void>(tex, [](void* p) { SDL_DestroyTexture(static_cast<SDL_Texture*>(p)); });
    return t;
}

std::shared_ptr<engine::texture> sdl_texture_factory::from_pixels(const std::string& name, int width, int height,
                                                                  const std::uint32_t* pixels) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(pixels), width, height, 32,
                                                        width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    auto t = from_surface(name, s);
    SDL_FreeSurface(s);
    return t;
}

std::shared_ptr<engine::texture> sdl_texture_factory::load_file(const std::string& name, const std::string& path) {
    SDL_Surface* s = IMG_Load(path.c_str());
    if (!s) {
        std::fprintf(stderr, "wendrake: cannot read picture '%s': %s\n", name.c_str(), IMG_GetError());
        return nullptr;
    }
    auto t = from_surface(name, s);
    SDL_FreeSurface(s);
    return t;
}

}  // namespace engine_sdl
