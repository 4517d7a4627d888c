#pragma once
#include <SDL.h>

#include <memory>

#include "engine/display/texture_factory.hpp"

namespace engine_sdl {

// Uploads pictures to one SDL renderer.
class sdl_texture_factory : public engine::texture_factory {
public:
    explicit sdl_texture_factory(SDL_Renderer* r) : renderer_(r) {}
    // Textures it made may outlive it (the run's asset store lives to the process's exit): once it
    // is gone they leave their SDL textures to the renderer, which frees them with itself.
    ~sdl_texture_factory() override { *alive_ = false; }
    sdl_texture_factory(const sdl_texture_factory&) = delete;
    sdl_texture_factory& operator=(const sdl_texture_factory&) = delete;
    std::shared_ptr<engine::texture> from_pixels(const std::string& name, int width, int height,
                                                 const std::uint32_t* pixels) override;
    std::shared_ptr<engine::texture> load_file(const std::string& name, const std::string& path) override;
    bool update_pixels(engine::texture& t, const std::uint32_t* pixels) override;
    std::optional<engine::pixmap> decode(const std::string& bytes) override;
    std::optional<engine::pixmap> decode_file(const std::string& path) override;
    std::optional<engine::decoded_picture> decode_picture(const std::string& path, engine::picture_use use) override;
    std::shared_ptr<engine::texture> make_texture(const std::string& name, engine::decoded_picture& picture) override;
    std::shared_ptr<engine::texture> from_surface(const std::string& name, SDL_Surface* surface);

private:
    SDL_Renderer* renderer_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// A decoded surface as straight-alpha 0xAARRGGBB pixels; nothing when it cannot be converted.
std::optional<engine::pixmap> surface_pixels(SDL_Surface* surface);

}  // namespace engine_sdl
