#pragma once
// The window (or, headless, an off-screen surface), its renderer, input and lifecycle over SDL2.
#include <SDL.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/runtime.hpp"
#include "engine_sdl/sdl_render_target.hpp"
#include "engine_sdl/sdl_texture_factory.hpp"

namespace engine_sdl {

struct backend_options {
    bool headless = false;
    int stage_width = 720, stage_height = 1280;
    std::string title = "Wendrake";
};

class sdl_backend {
public:
    sdl_backend() = default;
    ~sdl_backend();
    sdl_backend(const sdl_backend&) = delete;
    sdl_backend& operator=(const sdl_backend&) = delete;

    // False with a reason when no window or surface could be made.
    bool open(const backend_options& opts, std::string& error);

    engine::texture_factory& textures() { return *textures_; }
    SDL_Renderer* renderer() const { return renderer_; }
    bool headless() const { return opts_.headless; }

    // Turns pending SDL events into runtime input, back-key presses and lifecycle reports.
    void pump_events(engine::runtime& rt);
    // Takes the platform's part of the back key for the runtime: `send_away`.
    void attach(engine::runtime& rt);
    // The platform's back: the window is minimised (headless: only reported so) and the game is
    // suspended until its window comes back. The window's close button still quits.
    void send_away(engine::runtime& rt);
    void draw(const engine::stage& s);
    void present();
    bool save_screenshot(const std::string& path);
    // The folder of the executable, where the run-time asset folders stand (with a trailing '/').
    static std::string base_path();

    // Runs the loop: at most `frames` frames (0: until quit). In a window frames are paced at 60
    // a second; headless they run back to back and only the last one is drawn.
    // The last frame is left drawn (not presented) for a screenshot.
    // `before_frame` runs before each frame's step (scripted input); returning false ends the loop.
    void run(engine::runtime& rt, std::uint64_t frames, const std::function<bool()>& before_frame = nullptr);

private:
    void leave(engine::runtime& rt, engine::lifecycle_event e);
    void come_back(engine::runtime& rt);

    backend_options opts_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    std::unique_ptr<sdl_render_target> target_;
    std::unique_ptr<sdl_texture_factory> textures_;
    bool sdl_started_ = false;
    bool deactivated_ = false;
    bool launched_ = false;
};

}  // namespace engine_sdl
