// The circular player picture against a small HTTP server on the loopback address that decides
// when each answer goes out.
#include <gtest/gtest.h>
#include <httplib.h>

#include <future>
#include <sstream>
#include <thread>

#include "display/elements/mc_player_levels.hpp"
#include "engine/net/picture_loader.hpp"
#include "support/fake_assets.hpp"
#include "support/harness.hpp"
#include "support/svg_sizes.hpp"

namespace {

// Pictures in a plain test form, "PIX w h AARRGGBB": one colour all over.
struct plain_decoder : engine::sizes_only_texture_factory {
    std::optional<engine::pixmap> decode(const std::string& bytes) override {
        std::istringstream in(bytes);
        std::string tag;
        int w = 0, h = 0;
        std::string colour;
        if (!(in >> tag >> w >> h >> colour) || tag != "PIX" || w <= 0 || h <= 0) return std::nullopt;
        return engine::pixmap(w, h, static_cast<std::uint32_t>(std::stoul(colour, nullptr, 16)));
    }
};

constexpr std::uint32_t red = 0xFFFF0000, green = 0xFF00FF00;

struct player_picture : ::testing::Test {
    test_support::harness h;
    plain_decoder decoder;
    std::shared_ptr<engine::curl_picture_loader> loader;
    httplib::Server server;
    std::thread server_thread;
    int port = 0;
    std::promise<void> release_slow;
    std::shared_future<void> slow_gate = release_slow.get_future().share();
    std::shared_ptr<mc_player_levels> pic;

    void SetUp() override {
        auto store = test_support::install_fake_assets();
        test_support::add_svg_textures(*store, std::filesystem::path(WENDRAKE_SOURCE_DIR) / "assets" / "textures");
        auto answer = [](std::string body) {
            return [body](const httplib::Request&, httplib::Response& res) { res.set_content(body, "image/x-test"); };
        };
        server.Get("/red", answer("PIX 100 100 FFFF0000"));
        server.Get("/green", answer("PIX 100 100 FF00FF00"));
        server.Get("/garbage", answer("hello"));
        server.Get("/big", answer("PIX 100 100 FFFF0000" + std::string(5000, ' ')));
        server.Get("/huge", answer("PIX 300 300 FFFF0000"));
        server.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            slow_gate.wait();
            res.set_content("PIX 100 100 FF00FF00", "image/x-test");
        });
        server.Get("/missing", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
        server.Get("/to-file",
                   [](const httplib::Request&, httplib::Response& res) { res.set_redirect("file:///etc/hostname"); });
        server.Get("/to-red", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/red"); });
        server.set_keep_alive_max_count(1);  // no idle connection holds up the stop
        port = server.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port, 0);
        server_thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::yield();  // a stop before the listen would be lost

        engine::picture_limits limits;
        limits.max_body_bytes = 1000;
        limits.max_side = 200;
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
        server.stop();
        if (server_thread.joinable()) server_thread.join();
    }
    std::string url(const char* path) { return "http://127.0.0.1:" + std::to_string(port) + path; }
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
    EXPECT_EQ(pic->num_children(), 0u);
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

    for (const char* bad : {"/missing", "/garbage", "/big", "/huge", "/to-file"}) {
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
