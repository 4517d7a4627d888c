/*
 * Draws a red quad as large as the 100 x 100 surface under two nested clip rectangles and again
 * with both popped, reading pixels back after each present to see where red landed.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/display/image.hpp"
#include "engine_sdl/sdl_render_target.hpp"
#include "support/surface_pixels.hpp"

namespace {

using test_support::surface_rgb;

}  // namespace

TEST(SdlRenderTarget, ClipRectangleLimitsDrawingAndNests) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 100, 100, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface, nullptr);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr);
    {
        engine_sdl::sdl_render_target target(renderer);
        engine::stage st(100, 100);
        auto q = engine::make<engine::quad>(100, 100, 0xFF0000);
        st.add_child(q);
        target.clear(0x000000);
        target.push_clip({10, 20, 30, 40});
        target.push_clip({0, 0, 25, 100});  // nested: 10..25 x 20..60
        q->render(target, {}, 1.0f);
        target.pop_clip();
        target.pop_clip();
        SDL_RenderPresent(renderer);
        // Only (15,30) lies in both rectangles. The point (30,30) is in the first alone, so the
        // inner clip must narrow it; (15,70) and (5,5) are in the second alone, so the outer clip
        // must still hold while the inner one is on.
        EXPECT_EQ(surface_rgb(surface, 15, 30), 0xFF0000u);
        EXPECT_EQ(surface_rgb(surface, 30, 30), 0x000000u);
        EXPECT_EQ(surface_rgb(surface, 15, 70), 0x000000u);
        EXPECT_EQ(surface_rgb(surface, 5, 5), 0x000000u);
        // lifted: the next draw covers everything
        q->render(target, {}, 1.0f);
        SDL_RenderPresent(renderer);
        EXPECT_EQ(surface_rgb(surface, 90, 90), 0xFF0000u);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}
