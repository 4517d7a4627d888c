// The renderer draws pictures with tint and alpha, flat quads, glyphs and nested transforms.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

#include "engine/assets/asset_loader.hpp"
#include "engine/display/image.hpp"
#include "engine/display/text_field.hpp"
#include "engine_sdl/sdl_render_target.hpp"
#include "engine_sdl/sdl_texture_factory.hpp"
#include "support/surface_pixels.hpp"

using namespace engine;

namespace {

// Gives each test a 200 x 200 surface with a software renderer, a target and a texture factory on
// it, and a stage of the same size, so stage coordinates are also surface pixels.
struct canvas : ::testing::Test {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<engine_sdl::sdl_render_target> target;
    std::unique_ptr<engine_sdl::sdl_texture_factory> textures;
    stage st{200, 200};

    void SetUp() override {
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        surface = SDL_CreateRGBSurfaceWithFormat(0, 200, 200, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_TRUE(renderer);
        target = std::make_unique<engine_sdl::sdl_render_target>(renderer);
        textures = std::make_unique<engine_sdl::sdl_texture_factory>(renderer);
    }
    void TearDown() override {
        // The stage is a member and outlives this method, so its nodes are let go here first, and
        // with them the references they hold to textures, before the factory and the renderer go.
        st.remove_children();
        textures.reset();
        target.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
        SDL_Quit();
    }
    // Flushes before it reads, so a test may ask for a pixel straight after drawing without
    // presenting.
    std::uint32_t pixel(int x, int y) {
        SDL_RenderFlush(renderer);
        return test_support::surface_rgb(surface, x, y);
    }
    // The shift picks the channel: 16 for red, 8 for green, 0 for blue. The result is signed so
    // that differences can go below zero.
    static int channel(std::uint32_t c, int shift) { return static_cast<int>((c >> shift) & 0xFF); }
};

}  // namespace

TEST_F(canvas, TintAlphaQuadsAndNestedTransforms) {
    std::vector<std::uint32_t> white(16 * 16, 0xFFFFFFFF);
    std::shared_ptr<const texture> t = textures->from_pixels("w", 16, 16, white.data());
    st.set_color(0x000000);
    auto parent = make<node>();
    parent->set_position(100, 100);
    parent->set_scale(2);
    auto img = make<image>(t);
    img->set_color(0xFF0000);
    img->set_alpha(0.5f);
    parent->add_child(img);  // covers (100,100)-(132,132)
    st.add_child(parent);
    auto q = make<quad>(10, 10, 0x00FF00);
    q->set_position(10, 10);
    st.add_child(q);
    st.draw(*target);
    std::uint32_t c = pixel(116, 116);
    // White tinted red at half alpha over black gives about 255 x 0.5 = 127.5; the tolerance takes
    // up rounding in the blend.
    EXPECT_NEAR(channel(c, 16), 128, 3);
    EXPECT_EQ(channel(c, 8), 0);
    EXPECT_EQ(pixel(140, 140), 0x000000u);  // outside the scaled picture
    EXPECT_EQ(pixel(15, 15), 0x00FF00u);
}

// Upright flat rectangles are filled, turned ones go as triangles: both blend alike, cover their
// own pixels only and keep to the edges of a mirrored one.
TEST_F(canvas, FlatRectanglesBlendAlikeUprightTurnedOrMirrored) {
    st.add_child(make<quad>(200, 200, 0xFFFFFF));
    // Adds a 60 x 60 black quad at alpha 0.6 and returns it, so the caller can turn or mirror it
    // before the one draw that shows all three.
    auto dim = [&](float x, float y) {
        auto q = make<quad>(60, 60, 0x000000);
        q->set_position(x, y);
        q->set_alpha(0.6f);
        st.add_child(q);
        return q;
    };
    dim(10, 10);                           // covers 10..70 x 10..70
    // A quarter turn sends the quad's width downwards and its height to the left, so from the
    // corner at x = 170 it reaches back to 110.
    dim(170, 10)->set_rotation(M_PI / 2);  // turned about its corner: 110..170 x 10..70
    dim(70, 110)->set_scale_x(-1);         // mirrored: 10..70 x 110..170
    st.draw(*target);
    const std::uint32_t dimmed = pixel(40, 40);
    EXPECT_NEAR(channel(dimmed, 16), 102, 2);  // white under black at 0.6
    EXPECT_EQ(channel(dimmed, 16), channel(dimmed, 0));
    // These points lie inside the three quads, mostly on their outermost pixels: (69,69) is the
    // last pixel of the upright one and (10,169) a corner of the mirrored one. The turned quad is
    // probed at 111, one pixel in from its left edge.
    for (auto [x, y] : {std::pair{10, 10}, {69, 69}, {140, 40}, {111, 69}, {40, 140}, {10, 169}, {69, 110}}) {
        SCOPED_TRACE(testing::Message() << x << "," << y);
        EXPECT_NEAR(channel(pixel(x, y), 16), channel(dimmed, 16), 2);
    }
    // The background must stay pure white just outside. The upright quad ends before 70, so
    // (70,40) is its first free column; a pixel blended there would show an edge drawn too wide.
    for (auto [x, y] : {std::pair{9, 40}, {70, 40}, {40, 70}, {90, 40}, {171, 40}, {40, 171}, {71, 140}})
        EXPECT_EQ(pixel(x, y), 0xFFFFFFu) << x << "," << y;
}

// A curtain that overhangs the design stage dims every device pixel the stage is scaled onto,
// corners and last rows included.
TEST(SdlFlatFill, AnOverhangingCurtainDimsEveryPixelOfAScaledScreen) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface, nullptr);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr);
    // The scale is the smaller of 720/654 and 1280/1163, about 1.1006, so the stage fills the
    // height but only about 719.8 of the 720 columns.
    SDL_RenderSetLogicalSize(renderer, 654, 1163);
    {
        engine_sdl::sdl_render_target target(renderer);
        stage st(654, 1163);
        st.set_color(0xFFFFFF);
        // With the position below, the quad spans -5..659 x -5..1168, five units past the stage on
        // each side.
        auto curtain = make<quad>(664, 1173, 0x000000);
        curtain->set_position(-5, -5);
        curtain->set_alpha(0.6f);
        st.add_child(curtain);
        st.draw(target);
        SDL_RenderFlush(renderer);
        // The device pixels the stage covers (a column or row of 720 x 1280 lies outside it).
        float sx = 0, sy = 0;
        SDL_RenderGetScale(renderer, &sx, &sy);
        // Truncation leaves out a column that is only partly covered: 654 x 1.1006 is about 719.8
        // and gives 719. The assertions after it stop the loop from passing over too small an
        // area.
        const int covered_w = static_cast<int>(654 * sx), covered_h = static_cast<int>(1163 * sy);
        ASSERT_GE(covered_w, 719);
        ASSERT_GE(covered_h, 1279);
        int undimmed = 0;
        for (int y = 0; y < covered_h; ++y)
            for (int x = 0; x < covered_w; ++x) {
                const std::uint32_t c = test_support::surface_rgb(surface, x, y);
                // White under black at 0.6 leaves 102. A pixel counts as wrong when its blue is
                // more than 2 away from that or when it is not grey: multiplying the low byte by
                // 0x010101 repeats it in all three channels, as 0x66 becomes 0x666666.
                undimmed += std::abs(static_cast<int>(c & 0xFF) - 102) > 2 || c != (c & 0xFF) * 0x010101u;
            }
        EXPECT_EQ(undimmed, 0);
        st.remove_children();
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

// Upright pictures take the software renderer's plain copy; on a screen the stage is scaled onto,
// faded, tinted and scaled, they land on the very pixels the turning copy gave them.
TEST(SdlPictureCopy, AnUprightPictureDrawsAsTheTurningCopyDrewIt) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr);
    // SDL takes this hint when a texture is created, so it has to be set before the factory makes
    // one.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_RenderSetLogicalSize(renderer, 654, 1163);
    std::vector<std::uint32_t> px(40 * 30);
    // Alpha rises from 40 to 214 down the rows and red from 0 to 234 across the columns, so a
    // sampling shift in either direction changes the result.
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            px[static_cast<std::size_t>(y * 40 + x)] = ((40u + 6u * static_cast<std::uint32_t>(y)) << 24) |
                                                       (static_cast<std::uint32_t>(6 * x) << 16) | 0x3090u;
    std::vector<std::uint32_t> ours, theirs;
    {
        engine_sdl::sdl_texture_factory textures(renderer);
        engine_sdl::sdl_render_target target(renderer);
        std::shared_ptr<const texture> t = textures.from_pixels("p", 40, 30, px.data());
        stage st(654, 1163);
        st.set_color(0x204060);
        auto img = make<image>(t);
        // The fractional position and scale put the picture's edges between device pixels, where
        // two ways of copying are most likely to round differently.
        img->set_position(101.3f, 57.6f);
        img->set_scale(1.7f);
        img->set_alpha(0.7f);
        img->set_color(0xFFE0C0);
        st.add_child(img);
        // Copies the frame out, so the first result survives the second drawing and both outlive
        // the surface. One run of 720 x 1280 pixels is enough because these 32-bit rows have no
        // padding.
        auto frame = [&] {
            SDL_RenderFlush(renderer);
            const auto* p = static_cast<const std::uint32_t*>(surface->pixels);
            return std::vector<std::uint32_t>(p, p + 720 * 1280);
        };
        st.draw(target);
        ours = frame();
        // The same picture through the turning copy, by no angle.
        target.clear(0x204060);
        SDL_Texture* native = engine_sdl::native_texture(*t);
        // The tint and alpha repeat by hand what the image was given: 0xFFE0C0 split into its
        // bytes, and 0.7 scaled to 255 and rounded to the nearest.
        SDL_SetTextureColorMod(native, 0xFF, 0xE0, 0xC0);
        SDL_SetTextureAlphaMod(native, static_cast<Uint8>(0.7f * 255.0f + 0.5f));
        const SDL_Rect src{0, 0, 40, 30};
        const SDL_FRect dst{101.3f, 57.6f, 40 * 1.7f, 30 * 1.7f};
        SDL_RenderCopyExF(renderer, native, &src, &dst, 0.0, nullptr, SDL_FLIP_NONE);
        theirs = frame();
        st.remove_children();
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    ASSERT_EQ(ours.size(), theirs.size());
    std::size_t differ = 0;
    for (std::size_t i = 0; i < ours.size(); ++i) differ += ours[i] != theirs[i];
    EXPECT_EQ(differ, 0u);
    // Two empty frames would also be equal. Device pixel (150,90) falls inside the picture, which
    // covers roughly 112..186 x 63..119, while the first pixel is background.
    EXPECT_NE(ours[static_cast<std::size_t>(90 * 720 + 150)], ours[0]);  // the picture is there
}

TEST_F(canvas, GlyphsOfABakedFontAreDrawnInTheFieldColourInsideTheirBounds) {
    asset_store store;
    asset_loader loader(store, *textures);
    loader.enqueue(std::string(WENDRAKE_BINARY_DIR) + "/fonts/1x", asset_kind::font);
    loader.load_all(nullptr);
    auto f = store.get_font("myriad_50");
    ASSERT_TRUE(f);
    auto tf = make<text_field>(f);
    tf->set_box({0, 0, 200, 100});
    tf->set_align(h_align::center);
    tf->set_color(0x84C64D);
    tf->set_text("HH");
    st.add_child(tf);
    st.set_color(0x000000);
    st.draw(*target);
    rect b = tf->text_bounds();
    ASSERT_GT(b.width, 20);
    // Any pixel that is not black counts as drawn. A margin of two pixels around the text bounds
    // still counts as inside, which leaves room for softened glyph edges.
    int lit = 0, outside = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x) {
            std::uint32_t c = pixel(x, y);
            if (c == 0) continue;
            bool inside = x >= b.x - 2 && x <= b.x + b.width + 2 && y >= b.y - 2 && y <= b.y + b.height + 2;
            (inside ? lit : outside)++;
            if (c == 0x84C64D) {
                EXPECT_TRUE(inside);
            }
        }
    EXPECT_GT(lit, 200);
    EXPECT_EQ(outside, 0);
    EXPECT_EQ(pixel(static_cast<int>(b.x + 8), static_cast<int>(b.y + b.height / 2)), 0x84C64Du);  // the stem of H
}
