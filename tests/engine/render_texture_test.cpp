// The drawn canvas (copy, batched stamps, erase) and containers drawn from a cached image.
#include "engine/display/render_texture.hpp"

#include <gtest/gtest.h>

#include "engine/display/image.hpp"
#include "support/recording_render_target.hpp"

namespace {

using engine::blend_mode;
using engine::pixmap;

// Counts uploads and keeps the last pixels, as a backend that updates in place would.
struct counting_factory : engine::sizes_only_texture_factory {
    int created = 0, updated = 0;
    std::vector<std::uint32_t> last;
    std::shared_ptr<engine::texture> from_pixels(const std::string& n, int w, int h, const std::uint32_t* p) override {
        ++created;
        last.assign(p, p + w * h);
        return sizes_only_texture_factory::from_pixels(n, w, h, p);
    }
    bool update_pixels(engine::texture& t, const std::uint32_t* p) override {
        ++updated;
        last.assign(p, p + t.width * t.height);
        return true;
    }
};

TEST(render_texture, DrawCopiesOverAndEraseCutsByTheStampsAlpha) {
    engine::render_texture c("c", 4, 4, nullptr);
    c.draw(pixmap(4, 4, 0xFF102030), 0, 0);
    pixmap stamp(2, 2, 0xFF000000);  // fully opaque eraser
    stamp.at(1, 1) = 0x80000000;     // half
    c.stamp(stamp, {{0, 0}, {2, 2}}, blend_mode::erase);
    EXPECT_EQ(c.pixels().at(0, 0), 0u);
    EXPECT_EQ(c.pixels().at(2, 2), 0u);
    EXPECT_EQ(c.pixels().at(1, 1) >> 24, 0x7Fu);           // half of the alpha is left
    EXPECT_EQ(c.pixels().at(1, 1) & 0xFFFFFF, 0x102030u);  // colour untouched
    EXPECT_EQ(c.pixels().at(3, 0), 0xFF102030u);           // outside every stamp
    // A stamp that hangs over the edge is cut, not wrapped.
    c.stamp(pixmap(2, 2, 0xFF000000), {{3, 3}, {-1, -1}}, blend_mode::erase);
    EXPECT_EQ(c.pixels().at(3, 3), 0u);
    EXPECT_EQ(c.pixels().at(0, 3), 0xFF102030u);
    // Over a transparent pixel a half-transparent picture keeps its own colour.
    c.clear();
    c.draw(pixmap(1, 1, 0x80FF0000), 1, 1);
    EXPECT_EQ(c.pixels().at(1, 1), 0x80FF0000u);
}

TEST(render_texture, ABatchUploadsOnceAndLaterCommitsUpdateTheSameTexture) {
    counting_factory f;
    engine::render_texture c("c", 8, 8, &f);
    c.draw(pixmap(8, 8, 0xFFFFFFFF), 0, 0);
    std::vector<engine::point> many;
    for (int i = 0; i < 8; ++i) many.push_back({static_cast<float>(i), static_cast<float>(i)});
    c.stamp(pixmap(1, 1, 0xFF000000), many, blend_mode::erase);
    c.commit();
    c.commit();  // nothing changed: no upload
    EXPECT_EQ(f.created, 1);
    EXPECT_EQ(f.updated, 0);
    auto first = c.get_texture();
    EXPECT_EQ(f.last[9], 0u);
    c.clear();
    c.commit();
    EXPECT_EQ(f.updated, 1);
    EXPECT_EQ(c.get_texture(), first);
}

TEST(node_cache, ACachedContainerShowsNoChangeUntilReturnedToLiveDrawing) {
    auto tex = std::make_shared<engine::texture>();
    tex->width = tex->height = 10;
    auto box = engine::make<engine::node>();
    auto pic = engine::make<engine::image>(tex);
    box->add_child(pic);
    box->set_position(100, 0);
    pic->set_color(0xFF0000);
    box->cache_as_image();

    test_support::recording_render_target t1;
    box->render(t1, {}, 1);
    pic->set_color(0x00FF00);   // not shown while cached
    box->set_position(200, 0);  // the container's own transform still applies
    box->set_alpha(0.5f);
    test_support::recording_render_target t2;
    box->render(t2, {}, 1);
    ASSERT_EQ(t2.calls.size(), 1u);
    EXPECT_EQ(t2.calls[0].vertices[0].r, 255);
    EXPECT_EQ(t2.calls[0].vertices[0].g, 0);
    EXPECT_FLOAT_EQ(t2.calls[0].vertices[0].x, 200);
    EXPECT_EQ(t2.calls[0].vertices[0].a, 128);

    box->return_to_live();
    test_support::recording_render_target t3;
    box->render(t3, {}, 1);
    ASSERT_EQ(t3.calls.size(), 1u);
    EXPECT_EQ(t3.calls[0].vertices[0].g, 255);
}

}  // namespace
