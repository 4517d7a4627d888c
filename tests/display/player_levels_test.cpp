// The circular player picture against a small HTTP server on the loopback address that decides
// when each answer goes out.
#include <gtest/gtest.h>

#include <future>

#include "display/elements/mc_player_levels.hpp"
#include "engine/display/picture_header.hpp"
#include "engine/net/picture_loader.hpp"
#include "support/fake_assets.hpp"
#include "support/harness.hpp"
#include "support/loopback_http.hpp"
#include "support/svg_sizes.hpp"

namespace {

// Pictures in a plain test form: a PNG header of the picture's size, then "AARRGGBB", one colour
// all over. The loader judges the header as it would a real PNG's.
std::string plain_picture(std::uint32_t w, std::uint32_t h, const std::string& colour) {
    std::string b("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    for (std::uint32_t side : {w, h})
        for (int shift = 24; shift >= 0; shift -= 8) b.push_back(static_cast<char>((side >> shift) & 0xFF));
    return b + std::string(9, '\0') + colour;
}

struct plain_decoder : engine::sizes_only_texture_factory {
    std::optional<engine::pixmap> decode(const std::string& bytes) override {
        auto header = engine::read_picture_header(bytes);
        if (!header || bytes.size() < 8) return std::nullopt;
        return engine::pixmap(static_cast<int>(header->width), static_cast<int>(header->height),
                              static_cast<std::uint32_t>(std::stoul(bytes.substr(bytes.size() - 8), nullptr, 16)));
    }
};

constexpr std::uint32_t red = 0xFFFF0000, green = 0xFF00FF00;

struct player_picture : ::testing::Test {
    test_support::harness h;
    plain_decoder decoder;
    std::shared_ptr<engine::curl_picture_loader> loader;
    test_support::loopback_http http;
    httplib::Server& server = http.server;
    std::promise<void> release_slow;
    std::shared_future<void> slow_gate = release_slow.get_future().share();
    std::shared_ptr<mc_player_levels> pic;

    void SetUp() override {
        auto store = test_support::install_fake_assets();
        test_support::add_svg_textures(*store, std::filesystem::path(WENDRAKE_SOURCE_DIR) / "assets" / "textures");
        auto answer = [](std::string body) {
            return [body](const httplib::Request&, httplib::Response& res) { res.set_content(body, "image/x-test"); };
        };
        server.Get("/red", answer(plain_picture(100, 100, "FFFF0000")));
        server.Get("/green", answer(plain_picture(100, 100, "FF00FF00")));
        server.Get("/garbage", answer("hello"));
        server.Get("/big", answer(plain_picture(100, 100, std::string(5000, '0') + "FFFF0000")));
        server.Get("/huge", answer(plain_picture(300, 100, "FFFF0000")));      // a side over the limit
        server.Get("/too-many", answer(plain_picture(150, 150, "FFFF0000")));  // sides within, area not
        server.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            slow_gate.wait();
            res.set_content(plain_picture(100, 100, "FF00FF00"), "image/x-test");
        });
        server.Get("/missing", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
        server.Get("/to-file",
                   [](const httplib::Request&, httplib::Response& res) { res.set_redirect("file:///etc/hostname"); });
        server.Get("/to-red", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/red"); });
        ASSERT_TRUE(http.start());

        engine::picture_limits limits;
        limits.max_body_bytes = 1000;
        limits.max_side = 200;
        limits.max_pixels = 20000;
        loader = std::make_shared<engine::curl_picture_loader>(decoder, limits);
        h.rt.services().pictures = loader;
        h.rt.services().textures = &decoder;
        pic = engine::make<mc_player_levels>(10.0f, 20.0f);
        h.stage().add_child(pic);
    }
    void TearDown() override {
        try {
            release_slow.set_value();
        } catch (const std::future_error&) {
        }
        pic.reset();
        loader.reset();
        http.stop();
    }
    std::string url(const char* path) { return http.url(path); }
    // Frames until no transfer is left (network waits, no sleeping), then one more for posted answers.
    void settle() {
        for (int i = 0; i < 500 && loader->pending() > 0; ++i) {
            loader->wait_and_poll(20);
            h.frames(1);
        }
        h.frames(2);
    }
    std::uint32_t centre() const { return pic->canvas().pixels().at(50, 50); }
};

TEST_F(player_picture, OnlyWebAddressesAreFetched) {
    for (const char* bad : {"", "ftp://127.0.0.1/x", "file:///etc/passwd", "javascript:alert(1)", "http://",
                            "http:///x", "https://a b", "gopher://host/"})
        EXPECT_FALSE(engine::picture_url_allowed(bad)) << bad;
    for (const char* good : {"http://127.0.0.1:80/a.png", "HTTPS://example.org/p?x=1"})
        EXPECT_TRUE(engine::picture_url_allowed(good)) << good;

    pic->set_foto("");
    EXPECT_EQ(pic->loads_started(), 0);
    pic->set_foto("file:///etc/hostname");
    h.frames(2);
    EXPECT_FALSE(pic->has_picture());
    // The player's badge in the frame, as for a player with no photo.
    EXPECT_TRUE(pic->shows_placeholder());
    EXPECT_EQ(pic->num_children(), 2u);
}

// A player with no photo, or whose photo never came, shows the game's badge in the frame; every
// such picture shares the badge's one texture and makes no canvas; a photo takes the badge's place.
TEST_F(player_picture, WithoutAPhotoTheBadgeShowsAndNoCanvasIsMade) {
    auto other = engine::make<mc_player_levels>(200.0f, 20.0f);
    h.stage().add_child(other);
    for (const auto& p : {pic, other}) {
        ASSERT_TRUE(p->shows_placeholder());
        EXPECT_EQ(p->children()[0], p->player_levels_placeholder);
        EXPECT_EQ(p->children()[1], p->player_levels_dots);
        ASSERT_TRUE(p->player_levels_placeholder->Imagen->get_texture());
        EXPECT_FALSE(p->has_picture());
    }
    EXPECT_EQ(pic->player_levels_placeholder->Imagen->get_texture(),
              other->player_levels_placeholder->Imagen->get_texture());
    pic->set_foto(url("/missing"));
    settle();
    EXPECT_TRUE(pic->shows_placeholder());
    EXPECT_FALSE(pic->has_picture());
    pic->set_foto(url("/red"));
    settle();
    ASSERT_TRUE(pic->has_picture());
    EXPECT_FALSE(pic->shows_placeholder());
    EXPECT_EQ(centre(), red);
    // An owner with a placeholder of its own shows nothing until a photo comes.
    other->set_placeholder(false);
    EXPECT_EQ(other->num_children(), 0u);
}

TEST_F(player_picture, APictureIsCutToACircleAndFailuresKeepIt) {
    pic->set_foto(url("/to-red"));
    EXPECT_FALSE(pic->has_picture());  // never inside the call
    settle();
    ASSERT_TRUE(pic->has_picture());
    EXPECT_EQ(centre(), red);
    EXPECT_EQ(pic->canvas().pixels().at(50, 6), red);      // inside the circle
    EXPECT_EQ(pic->canvas().pixels().at(0, 0) >> 24, 0u);  // corners are cut away
    EXPECT_EQ(pic->canvas().pixels().at(99, 99) >> 24, 0u);
    EXPECT_EQ(pic->canvas().pixels().at(0, 50) >> 24, 0u);
    ASSERT_EQ(pic->num_children(), 2u);  // the picture, then its frame above it
    EXPECT_EQ(pic->children()[1], pic->player_levels_dots);

    for (const char* bad : {"/missing", "/garbage", "/big", "/huge", "/too-many", "/to-file"}) {
        pic->set_foto(url(bad));
        settle();
        EXPECT_EQ(centre(), red) << bad;
    }
    EXPECT_EQ(pic->num_children(), 2u);
}

TEST_F(player_picture, TheLastLoadToFinishWins) {
    pic->set_foto(url("/slow"));
    pic->set_foto(url("/red"));
    for (int i = 0; i < 500 && loader->pending() > 1; ++i) {
        loader->wait_and_poll(20);
        h.frames(1);
    }
    h.frames(2);
    EXPECT_EQ(centre(), red);
    release_slow.set_value();
    settle();
    EXPECT_EQ(centre(), green);
}

}  // namespace

namespace {

// A picture of two colours side by side: `left` wide of one, the rest of the other.
engine::pixmap halves(int w, int h, int left, std::uint32_t a, std::uint32_t b) {
    engine::pixmap p(w, h, b);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < left; ++x) p.at(x, y) = a;
    return p;
}

}  // namespace

TEST_F(player_picture, APhotoOfAnySizeFillsTheFrameKeepingItsAspect) {
    const std::uint32_t blue = 0xFF0000FF;
    // A small square photo is enlarged to the whole frame: its right half reaches the right edge.
    pic->show_picture(halves(64, 64, 32, red, green));
    const auto& px = pic->canvas().pixels();
    EXPECT_EQ(px.at(20, 50), red);
    EXPECT_EQ(px.at(80, 50), green);
    EXPECT_EQ(px.at(50, 92), px.at(55, 50));  // the bottom of the circle is photo too
    // A wide photo is cut to its middle, not squeezed: blue bands of 50 on either side of 100 red.
    auto wide = halves(200, 100, 50, blue, red);
    for (int y = 0; y < 100; ++y)
        for (int x = 150; x < 200; ++x) wide.at(x, y) = blue;
    pic->show_picture(wide);
    EXPECT_EQ(pic->canvas().pixels().at(8, 50), red);
    EXPECT_EQ(pic->canvas().pixels().at(92, 50), red);
    // A large one is shrunk to fit: the left quarter of a 400 x 400 photo is the left quarter.
    pic->show_picture(halves(400, 400, 100, blue, green));
    EXPECT_EQ(pic->canvas().pixels().at(15, 50), blue);
    EXPECT_EQ(pic->canvas().pixels().at(35, 50), green);
}
