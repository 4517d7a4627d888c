// Keys reach the service boxes before the game: Enter answers a box, Escape closes it rather than
// sending the game away; and the back key that the game leaves to the system minimises it.
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/services/service_overlay.hpp"
#include "engine_sdl/sdl_backend.hpp"
#include "support/harness.hpp"

namespace {

void press(SDL_Keycode key) {
    SDL_Event ev{};
    ev.type = SDL_KEYDOWN;
    ev.key.keysym.sym = key;
    SDL_PushEvent(&ev);
}

TEST(service_keys, EnterAndEscapeCloseTheBoxOnShowFirst) {
    test_support::harness h;
    engine_sdl::sdl_backend backend;
    std::string err;
    ASSERT_TRUE(backend.open({.headless = true}, err)) << err;
    auto overlay = std::make_shared<engine::service_overlay>(h.rt.stage_ptr());
    h.rt.services().overlay = overlay;
    int closed = 0;
    overlay->show_panel({"Network", {"No network connection"}, "OK"}, [&] { ++closed; });
    overlay->show_panel({"Leaderboard", {"Your best total", "0"}, "OK"}, [&] { ++closed; });
    press(SDLK_RETURN);
    backend.pump_events(h.rt);
    EXPECT_EQ(closed, 1);
    press(SDLK_ESCAPE);
    backend.pump_events(h.rt);
    EXPECT_EQ(closed, 2);
    EXPECT_FALSE(h.rt.quit_requested());
    EXPECT_TRUE(h.rt.running());
}

// Headless there is no window to minimise: the game is only reported sent away, and a script's
// activation brings it back so that a later back sends it away again.
TEST(service_keys, HeadlessTheSystemsBackSendsTheGameAwayEachTime) {
    test_support::harness h;
    engine_sdl::sdl_backend backend;
    std::string err;
    ASSERT_TRUE(backend.open({.headless = true}, err)) << err;
    backend.attach(h.rt);
    int away = 0;
    h.rt.set_lifecycle_handler([&](engine::lifecycle_event e) {
        if (e == engine::lifecycle_event::activate) {
            h.rt.start();
        } else {
            ++away;
            h.rt.stop();
        }
    });
    backend.pump_events(h.rt);  // the launch's activation
    for (int round = 1; round <= 2; ++round) {
        press(SDLK_ESCAPE);
        backend.pump_events(h.rt);
        EXPECT_EQ(away, round);
        EXPECT_FALSE(h.rt.running());
        h.rt.lifecycle(engine::lifecycle_event::activate);
    }
    EXPECT_FALSE(h.rt.quit_requested());
}

void window_event(SDL_WindowEventID what) {
    SDL_Event ev{};
    ev.type = SDL_WINDOWEVENT;
    ev.window.event = static_cast<Uint8>(what);
    SDL_PushEvent(&ev);
}

// A desktop window (the dummy driver's): the back key that the game leaves to the system sends the
// game away as a phone's does, the window coming back brings it back, and only the window's close
// button ends it.
TEST(service_keys, TheBackKeyLeftToTheSystemMinimisesTheGameAndOnlyTheCloseButtonQuits) {
    test_support::harness h;
    engine_sdl::sdl_backend backend;
    std::string err;
    ASSERT_TRUE(backend.open({.headless = false, .stage_width = 320, .stage_height = 480}, err)) << err;
    backend.attach(h.rt);
    std::vector<engine::lifecycle_event> heard;
    h.rt.set_lifecycle_handler([&](engine::lifecycle_event e) {
        heard.push_back(e);
        if (e == engine::lifecycle_event::activate)
            h.rt.start();
        else
            h.rt.stop();
    });
    backend.pump_events(h.rt);  // the launch's activation
    heard.clear();
    bool swallow = false;
    h.rt.set_back_key_handler([&] { return swallow; });

    swallow = true;  // a state that keeps the key: nothing happens
    press(SDLK_ESCAPE);
    backend.pump_events(h.rt);
    EXPECT_TRUE(heard.empty());

    swallow = false;  // "" or "BACK_EXIT": the system's back
    press(SDLK_ESCAPE);
    backend.pump_events(h.rt);
    EXPECT_EQ(heard, std::vector<engine::lifecycle_event>{engine::lifecycle_event::suspend});
    EXPECT_FALSE(h.rt.running());
    EXPECT_FALSE(h.rt.quit_requested());
    // The window manager's own report of the minimising is the same departure, told once.
    window_event(SDL_WINDOWEVENT_MINIMIZED);
    window_event(SDL_WINDOWEVENT_FOCUS_LOST);
    backend.pump_events(h.rt);
    EXPECT_EQ(heard.size(), 1u);
    window_event(SDL_WINDOWEVENT_RESTORED);
    window_event(SDL_WINDOWEVENT_FOCUS_GAINED);
    backend.pump_events(h.rt);
    EXPECT_EQ(heard, (std::vector<engine::lifecycle_event>{engine::lifecycle_event::suspend,
                                                           engine::lifecycle_event::activate}));
    EXPECT_TRUE(h.rt.running());
    EXPECT_FALSE(h.rt.quit_requested());

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    backend.pump_events(h.rt);
    EXPECT_TRUE(h.rt.quit_requested());
}

}  // namespace
