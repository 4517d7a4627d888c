// A texture made before its pixels are decoded draws exactly what one made from the decoded
// file draws, makes its SDL texture only when first drawn, and a file that turns out unreadable
// draws nothing and is told once.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/mesh.hpp"
#include "engine/display/pending_picture.hpp"
#include "engine_sdl/sdl_render_target.hpp"
#include "engine_sdl/sdl_texture_factory.hpp"

namespace {

namespace fs = std::filesystem;

struct lazy_textures : ::testing::Test {
    // The process id keeps test processes that run side by side out of each other's folder, which
    // TearDown removes whole.
    fs::path dir = fs::temp_directory_path() / ("wendrake_lazy_" + std::to_string(::getpid()));
    SDL_Surface* screen = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<engine_sdl::sdl_texture_factory> factory;
    std::unique_ptr<engine_sdl::sdl_render_target> target;

    void SetUp() override {
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        IMG_Init(IMG_INIT_PNG);
        fs::create_directories(dir);
        screen = SDL_CreateRGBSurfaceWithFormat(0, 40, 30, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(screen);
        ASSERT_TRUE(renderer);
        factory = std::make_unique<engine_sdl::sdl_texture_factory>(renderer);
        target = std::make_unique<engine_sdl::sdl_render_target>(renderer);
    }
    // GoogleTest runs this even when an assertion stopped SetUp halfway, hence the null checks.
    // The target and the factory go before the renderer they were built on, and the surface goes
    // after the renderer that draws into it.
    void TearDown() override {
        target.reset();
        factory.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (screen) SDL_FreeSurface(screen);
        IMG_Quit();
        SDL_Quit();
        fs::remove_all(dir);
    }
    // A 20 x 10 picture of soft colours and alpha, written as a PNG.
    std::string write_picture(const std::string& name) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 20, 10, 32, SDL_PIXELFORMAT_ARGB8888);
        auto* px = static_cast<std::uint32_t*>(s->pixels);
        // Alpha runs from 60 to 231 down the rows and red from 0 to 228 across the columns, so
        // neither overflows its byte. The pitch is in bytes; divided by 4 it gives the step
        // between rows in pixels.
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 20; ++x)
                px[y * (s->pitch / 4) + x] = (static_cast<std::uint32_t>(60 + 19 * y) << 24) |
                                             (static_cast<std::uint32_t>(12 * x) << 16) | (0x40u << 8) | 0xC0u;
        const std::string path = (dir / (name + ".png")).string();
        EXPECT_EQ(IMG_SavePNG(s, path.c_str()), 0);
        SDL_FreeSurface(s);
        return path;
    }
    // Returns a copy of the whole screen after drawing the texture at (7,5) with alpha 0.8. It
    // starts from the same background each time, so two results can be compared pixel for pixel,
    // including the untouched border around 7..27 x 5..15.
    std::vector<std::uint32_t> draw(const engine::texture& t) {
        target->clear(0x203040);
        const std::uint32_t white[4] = {0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF};
        engine::matrix m;
        m.tx = 7;
        m.ty = 5;
        engine::draw_rect(*target, &t, m, {0, 0, 20, 10}, white, 0.8f);
        // SDL queues drawing commands; without the flush the surface could still hold the frame
        // before.
        SDL_RenderFlush(renderer);
        const auto* px = static_cast<const std::uint32_t*>(screen->pixels);
        return {px, px + static_cast<std::ptrdiff_t>(screen->w) * screen->h};
    }
};

TEST_F(lazy_textures, DrawsAsTheDecodedFileDrawsAndIsMadeOnItsFirstDraw) {
    const std::string path = write_picture("soft");
    auto eager = factory->load_file("soft", path);
    ASSERT_TRUE(eager);
    const auto expected = draw(*eager);

    // The size is given up front, which lets the lazy texture report its width below while nothing
    // has been decoded yet.
    auto pixels = std::make_shared<engine::pending_picture>(*factory, path, engine::picture_use::color, 20, 10);
    auto lazy = factory->make_lazy_texture("soft", pixels);
    ASSERT_TRUE(lazy);
    EXPECT_EQ(lazy->width, 20);
    EXPECT_EQ(lazy->source, path);
    auto* slot = static_cast<engine_sdl::sdl_texture_slot*>(lazy->native.get());
    ASSERT_TRUE(slot);
    EXPECT_FALSE(slot->made());
    // Decoding fills only the pending picture. The slot must stay unmade until the draw further
    // down, as the check after this one shows.
    EXPECT_TRUE(pixels->decode());  // a worker's part, ahead of the draw
    EXPECT_FALSE(slot->made());
    // A glyph or frame of it shares the one SDL texture.
    auto part = lazy->sub("part", 0, 0, 10, 10);
    EXPECT_EQ(draw(*lazy), expected);
    EXPECT_TRUE(slot->made());
    EXPECT_EQ(engine_sdl::native_texture(*part), engine_sdl::native_texture(*lazy));
    EXPECT_FALSE(pixels->decoded());  // the decoded copy went to the texture
}

TEST_F(lazy_textures, AFileThatCannotBeDecodedDrawsNothingAndIsToldOnce) {
    const std::string path = write_picture("cut");
    // A PNG's signature and header chunk take 8 + 25 = 33 bytes, so 40 bytes keep them and end
    // within the next chunk.
    fs::resize_file(path, 40);  // the header stays, the pixels are gone
    auto lazy = factory->make_lazy_texture(
        "cut", std::make_shared<engine::pending_picture>(*factory, path, engine::picture_use::color, 20, 10));
    ASSERT_TRUE(lazy);
    // Called on the spot, this gives the reference frame: the background alone, with no texture
    // drawn.
    const auto empty = [&] {
        target->clear(0x203040);
        SDL_RenderFlush(renderer);
        const auto* px = static_cast<const std::uint32_t*>(screen->pixels);
        return std::vector<std::uint32_t>(px, px + static_cast<std::ptrdiff_t>(screen->w) * screen->h);
    }();
    testing::internal::CaptureStderr();
    EXPECT_EQ(draw(*lazy), empty);
    // The second draw goes through the same failed texture and must add no second message.
    EXPECT_EQ(draw(*lazy), empty);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("cannot read picture 'cut'"), std::string::npos) << err;
    // Equal first and last positions mean one occurrence. The check before it is needed because
    // both searches would also agree if the message were absent.
    EXPECT_EQ(err.find("cannot read picture 'cut'"), err.rfind("cannot read picture 'cut'")) << err;
}

}  // namespace
