// A texture that outlives its renderer (the run's asset store is let go only at the process's
// exit, after SDL has shut down) is dropped without touching the renderer's freed memory.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine_sdl/sdl_texture_factory.hpp"

TEST(sdl_texture_lifetime, ATextureReleasedAfterTheRendererAndSdlAreGoneIsDroppedSafely) {
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_TRUE(renderer);
    auto factory = std::make_unique<engine_sdl::sdl_texture_factory>(renderer);
    std::vector<std::uint32_t> white(4 * 4, 0xFFFFFFFF);
    std::shared_ptr<engine::texture> kept = factory->from_pixels("kept", 4, 4, white.data());
    std::shared_ptr<engine::texture> freed = factory->from_pixels("freed", 4, 4, white.data());
    ASSERT_TRUE(kept && freed);
    freed.reset();  // while the factory stands: destroyed at once
    factory.reset();
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    SDL_Quit();
    // Reaching into the freed renderer reads freed memory: SDL reports an invalid texture when that
    // memory still holds what its destruction left there, and crashes when it has been reused.
    SDL_ClearError();
    kept.reset();
    EXPECT_STREQ(SDL_GetError(), "");
}
