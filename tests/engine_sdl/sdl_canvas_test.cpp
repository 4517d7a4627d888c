// The drawn canvas on SDL's software renderer: decoding, the packaged mask's erase, and an upload
// into the same texture, drawn on screen.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "engine/display/image.hpp"
#include "engine/display/render_texture.hpp"
#include "engine_sdl/sdl_render_target.hpp"
#include "engine_sdl/sdl_texture_factory.hpp"
#include "support/surface_pixels.hpp"

namespace {

using test_support::surface_rgb;

// The picture is drawn twice through one canvas and one image object, first cut by the mask and
// then whole, so the second frame can change only if the canvas wrote into the texture the image
// already holds.
TEST(SdlCanvas, ThePackagedMaskCutsAPictureToACircleDrawnThroughOneTexture) {
    SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormat(0, 100, 100, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(screen, nullptr);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(screen);
    ASSERT_NE(renderer, nullptr);
    {
        // The inner block ends the factory, the target and the textures held here before the
        // renderer is destroyed below.
        engine_sdl::sdl_texture_factory factory(renderer);
        const std::string mask_file = std::string(WENDRAKE_BINARY_DIR) + "/textures/1x/player_levels_mask.png";
        auto mask = factory.decode_file(mask_file);
        ASSERT_TRUE(mask) << mask_file;
        EXPECT_EQ(mask->at(0, 0) >> 24, 0xFFu);  // opaque around
        EXPECT_EQ(mask->at(51, 51) >> 24, 0u);   // the opening
        EXPECT_FALSE(factory.decode("not a picture"));

        engine::render_texture canvas("canvas", 100, 100, &factory);
        canvas.draw(engine::pixmap(100, 100, 0xFF0000FF), 0, 0);
        // Erasing clears the canvas where the mask is opaque. With the offset of -1, mask pixel
        // (51,51) lies on canvas pixel (50,50), which stays blue, while (2,2) lies under the
        // opaque surround and shows the black background.
        canvas.stamp(*mask, {{-1, -1}}, engine::blend_mode::erase);
        canvas.commit();
        auto first = canvas.get_texture();
        ASSERT_TRUE(first);

        engine_sdl::sdl_render_target target(renderer);
        auto shown = engine::make<engine::image>(canvas.get_texture());
        target.clear(0x000000);
        shown->render(target, {}, 1.0f);
        SDL_RenderPresent(renderer);
        EXPECT_EQ(surface_rgb(screen, 50, 50), 0x0000FFu);
        EXPECT_EQ(surface_rgb(screen, 2, 2), 0x000000u);

        // A new picture goes into the same texture.
        canvas.clear();
        // No mask is stamped this time, so green at (2,2) also shows that the earlier erase left
        // nothing behind.
        canvas.draw(engine::pixmap(100, 100, 0xFF00FF00), 0, 0);
        canvas.commit();
        EXPECT_EQ(canvas.get_texture(), first);
        target.clear(0x000000);
        shown->render(target, {}, 1.0f);
        SDL_RenderPresent(renderer);
        EXPECT_EQ(surface_rgb(screen, 50, 50), 0x00FF00u);
        EXPECT_EQ(surface_rgb(screen, 2, 2), 0x00FF00u);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(screen);
}

}  // namespace
