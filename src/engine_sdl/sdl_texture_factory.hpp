#pragma once
#include <SDL.h>

#include <future>
#include <memory>
#include <optional>
#include <string>

#include "engine/display/pending_picture.hpp"
#include "engine/display/texture_factory.hpp"

namespace engine_sdl {

// What the engine textures made here hang on `native`: the SDL texture, made from the pending
// pixels on first use when the texture was made lazily. Textures may outlive their factory (the
// run's asset store lives to the process's exit): once it is gone they leave their SDL textures
// to the renderer, which frees them with itself.
class sdl_texture_slot {
public:
    sdl_texture_slot(SDL_Renderer* renderer, std::shared_ptr<bool> alive, SDL_Texture* texture)
        : renderer_(renderer), alive_(std::move(alive)), texture_(texture) {}
    sdl_texture_slot(SDL_Renderer* renderer, std::shared_ptr<bool> alive, std::string name,
                     std::shared_ptr<engine::pending_picture> pending)
        : renderer_(renderer), alive_(std::move(alive)), name_(std::move(name)), pending_(std::move(pending)) {}
    ~sdl_texture_slot();
    sdl_texture_slot(const sdl_texture_slot&) = delete;
    sdl_texture_slot& operator=(const sdl_texture_slot&) = delete;

    // Game thread only. Null when the pixels cannot be had (said once on stderr).
    SDL_Texture* get();
    // Whether the SDL texture exists yet (a lazy one before its first use does not).
    bool made() const { return texture_ != nullptr; }

private:
    SDL_Renderer* renderer_;
    std::shared_ptr<bool> alive_;
    std::string name_;
    std::shared_ptr<engine::pending_picture> pending_;
    SDL_Texture* texture_ = nullptr;
};

// The SDL texture behind an engine texture made by an sdl_texture_factory (made now if it was
// made lazily), or null.
SDL_Texture* native_texture(const engine::texture& t);

// Uploads pictures to one SDL renderer.
class sdl_texture_factory : public engine::texture_factory {
public:
    explicit sdl_texture_factory(SDL_Renderer* r) : renderer_(r) {}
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
    std::shared_ptr<engine::texture> make_lazy_texture(const std::string& name,
                                                       const std::shared_ptr<engine::pending_picture>& pixels) override;
    std::shared_ptr<engine::texture> from_surface(const std::string& name, SDL_Surface* surface);
    // A picture file decoded on a thread of its own (no renderer is needed for it), in full colour.
    static std::future<std::optional<engine::decoded_picture>> decode_in_background(std::string path);

private:
    SDL_Renderer* renderer_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// A decoded surface as straight-alpha 0xAARRGGBB pixels; nothing when it cannot be converted.
std::optional<engine::pixmap> surface_pixels(SDL_Surface* surface);

}  // namespace engine_sdl
