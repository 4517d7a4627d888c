// Keys reach the service boxes before the game: Enter answers a box, Escape closes it rather than
// leaving the game.
#include <SDL.h>
#include <gtest/gtest.h>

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
    press(SDLK_ESCAPE);  // nothing on show: the back key is the game's again, and nobody takes it
    backend.pump_events(h.rt);
    EXPECT_TRUE(h.rt.quit_requested());
}

}  // namespace
