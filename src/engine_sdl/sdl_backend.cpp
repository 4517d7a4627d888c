#include "engine_sdl/sdl_backend.hpp"

#include <SDL_image.h>

#include <algorithm>
#include <cstdio>

namespace engine_sdl {

sdl_backend::~sdl_backend() {
    textures_.reset();
    target_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    if (window_) SDL_DestroyWindow(window_);
    if (sdl_started_) {
        IMG_Quit();
        SDL_Quit();
    }
}

bool sdl_backend::open(const backend_options& opts, std::string& error) {
    opts_ = opts;
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // touches arrive as fingers, not twice
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = SDL_GetError();
        return false;
    }
    sdl_started_ = true;
    // JPEG too, for pictures from the network: set up here, on the game thread, and not first by
    // the worker that decodes them.
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);

    if (opts.headless) {
        // Software drawing into a surface: the same pixels under every video driver.
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, opts.stage_width, opts.stage_height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
    } else {
        SDL_DisplayMode dm;
        int win_h = opts.stage_height, win_w = opts.stage_width;
        if (SDL_GetDesktopDisplayMode(0, &dm) == 0 && dm.h > 0) {
            // Portrait: fit the design stage into most of the desktop's height.
            double scale = std::min(0.9 * dm.h / opts.stage_height, 0.9 * dm.w / opts.stage_width);
            scale = std::min(scale, 1.0);
            win_w = std::max(1, static_cast<int>(opts.stage_width * scale));
            win_h = std::max(1, static_cast<int>(opts.stage_height * scale));
        }
        window_ = SDL_CreateWindow(opts.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, win_w, win_h,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window_) {
            error = SDL_GetError();
            return false;
        }
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!renderer_) {
            SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
            renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        }
        if (renderer_) SDL_RenderSetLogicalSize(renderer_, opts.stage_width, opts.stage_height);
    }
    if (!renderer_) {
        error = SDL_GetError();
        return false;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    target_ = std::make_unique<sdl_render_target>(renderer_);
    textures_ = std::make_unique<sdl_texture_factory>(renderer_);
    return true;
}

void sdl_backend::pump_events(engine::runtime& rt) {
    if (!launched_) {
        // The launch activation, reported before anything listens (as on the device).
        launched_ = true;
        rt.lifecycle(engine::lifecycle_event::activate);
    }
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
        switch (ev.type) {
            case SDL_QUIT:
                rt.request_quit();
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (ev.button.button == SDL_BUTTON_LEFT && ev.button.which != SDL_TOUCH_MOUSEID)
                    rt.queue_touch(0, engine::touch_phase::began, static_cast<float>(ev.button.x),
                                   static_cast<float>(ev.button.y));
                break;
            case SDL_MOUSEMOTION:
                if ((ev.motion.state & SDL_BUTTON_LMASK) && ev.motion.which != SDL_TOUCH_MOUSEID)
                    rt.queue_touch(0, engine::touch_phase::moved, static_cast<float>(ev.motion.x),
                                   static_cast<float>(ev.motion.y));
                break;
            case SDL_MOUSEBUTTONUP:
                if (ev.button.button == SDL_BUTTON_LEFT && ev.button.which != SDL_TOUCH_MOUSEID)
                    rt.queue_touch(0, engine::touch_phase::ended, static_cast<float>(ev.button.x),
                                   static_cast<float>(ev.button.y));
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                int w = 0, h = 0;
                float lx = 0, ly = 0;
                if (window_) {
                    SDL_GetWindowSize(window_, &w, &h);
                    SDL_RenderWindowToLogical(renderer_, static_cast<int>(ev.tfinger.x * static_cast<float>(w)),
                                              static_cast<int>(ev.tfinger.y * static_cast<float>(h)), &lx, &ly);
                }
                auto phase = ev.type == SDL_FINGERDOWN ? engine::touch_phase::began
                             : ev.type == SDL_FINGERUP ? engine::touch_phase::ended
                                                       : engine::touch_phase::moved;
                // Finger ids are large and arbitrary; keep them apart from the mouse's 0.
                rt.queue_touch(1 + static_cast<int>(ev.tfinger.fingerId & 0x3FFFFFFF), phase, lx, ly);
                break;
            }
            case SDL_KEYDOWN:
                if (ev.key.repeat == 0 && (ev.key.keysym.sym == SDLK_ESCAPE || ev.key.keysym.sym == SDLK_AC_BACK)) {
                    rt.press_back();
                } else if (ev.key.repeat == 0 &&
                           (ev.key.keysym.sym == SDLK_RETURN || ev.key.keysym.sym == SDLK_KP_ENTER ||
                            ev.key.keysym.sym == SDLK_SPACE)) {
                    // Enter answers the button of a box of the services, when one is on show.
                    if (auto& overlay = rt.services().overlay)
                        overlay->key_pressed(engine::service_overlay::key::confirm);
                }
                break;
            case SDL_WINDOWEVENT:
                if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) leave(rt, engine::lifecycle_event::deactivate);
                if (ev.window.event == SDL_WINDOWEVENT_MINIMIZED) leave(rt, engine::lifecycle_event::suspend);
                if (ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || ev.window.event == SDL_WINDOWEVENT_RESTORED)
                    come_back(rt);
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                leave(rt, engine::lifecycle_event::suspend);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                come_back(rt);
                break;
            default:
                break;
        }
    }
}

// One report per departure: losing the focus and being minimised are one leaving. A game brought
// back by other means (a script's activation) can leave again.
void sdl_backend::leave(engine::runtime& rt, engine::lifecycle_event e) {
    if (deactivated_ && !rt.running()) return;
    deactivated_ = true;
    rt.lifecycle(e);
}

// Activation is reported only after the game was sent away.
void sdl_backend::come_back(engine::runtime& rt) {
    if (!deactivated_) return;
    deactivated_ = false;
    rt.lifecycle(engine::lifecycle_event::activate);
}

void sdl_backend::attach(engine::runtime& rt) {
    rt.set_platform_back([this, &rt] { send_away(rt); });
}

void sdl_backend::send_away(engine::runtime& rt) {
    // A phone's back leaves the game running in the background; a desktop window goes down to
    // the task bar, and coming back up activates it. Told at once: not every window manager
    // reports the minimising.
    if (window_) SDL_MinimizeWindow(window_);
    leave(rt, engine::lifecycle_event::suspend);
}

void sdl_backend::draw(const engine::stage& s) {
    s.draw(*target_);
}

void sdl_backend::present() {
    if (window_) SDL_RenderPresent(renderer_);
}

bool sdl_backend::save_screenshot(const std::string& path) {
    SDL_Surface* shot = nullptr;
    if (surface_) {
        shot = surface_;
    } else {
        int w = opts_.stage_width, h = opts_.stage_height;
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!shot ||
            SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) != 0) {
            if (shot) SDL_FreeSurface(shot);
            std::fprintf(stderr, "wendrake: cannot read the frame for a screenshot: %s\n", SDL_GetError());
            return false;
        }
    }
    bool ok = IMG_SavePNG(shot, path.c_str()) == 0;
    if (!ok) std::fprintf(stderr, "wendrake: cannot write screenshot '%s': %s\n", path.c_str(), IMG_GetError());
    if (shot != surface_) SDL_FreeSurface(shot);
    return ok;
}

std::string sdl_backend::base_path() {
    std::string out = "./";
    if (char* p = SDL_GetBasePath()) {
        out = p;
        SDL_free(p);
    }
    return out;
}

void sdl_backend::run(engine::runtime& rt, std::uint64_t frames, const std::function<bool()>& before_frame) {
    const std::uint64_t freq = SDL_GetPerformanceFrequency();
    const double frame_ticks = static_cast<double>(freq) / engine::frames_per_second;
    std::uint64_t done = 0;
    double next = static_cast<double>(SDL_GetPerformanceCounter());
    bool drawn_last = false;
    while (!rt.quit_requested() && (frames == 0 || done < frames)) {
        pump_events(rt);
        if (before_frame && !before_frame()) break;
        if (rt.quit_requested()) break;
        bool stepped = rt.step();
        ++done;
        drawn_last = false;
        if (opts_.headless) {
            if (frames != 0 && done == frames) {
                draw(rt.stage());
                drawn_last = true;
            }
            continue;
        }
        if (stepped) {
            draw(rt.stage());
            present();
            drawn_last = true;
        }
        // Keep 60 logical frames a second whatever the display's refresh rate.
        next += frame_ticks;
        double now = static_cast<double>(SDL_GetPerformanceCounter());
        if (now < next) {
            auto ms = static_cast<Uint32>((next - now) * 1000.0 / static_cast<double>(freq));
            if (ms > 0) SDL_Delay(ms);
        } else if (now - next > frame_ticks * 4) {
            next = now;  // far behind (a stall): drop the debt rather than run in a burst
        }
    }
    // Leave the last frame in the back buffer for a screenshot.
    if (!drawn_last || !opts_.headless) draw(rt.stage());
}

}  // namespace engine_sdl
