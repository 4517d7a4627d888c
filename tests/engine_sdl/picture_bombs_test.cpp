// Hostile pictures from the network against the real decoder: each is refused on its header,
// before a byte is decoded, and the process stays small meanwhile. A plain PNG and JPEG go through
// the decoding thread to their caller.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <atomic>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/net/picture_loader.hpp"
#include "engine_sdl/sdl_texture_factory.hpp"
#include "support/harness.hpp"
#include "support/loopback_http.hpp"
#include "support/temp_dir.hpp"

namespace {

// The game's decoder, counting the pictures that reach it and noting the thread it runs on.
struct counting_decoder : engine_sdl::sdl_texture_factory {
    std::atomic<int> decodes{0};
    std::atomic<bool> on_game_thread{false};
    const std::thread::id game_thread = std::this_thread::get_id();
    counting_decoder() : sdl_texture_factory(nullptr) {}
    std::optional<engine::pixmap> decode(const std::string& bytes) override {
        ++decodes;
        if (std::this_thread::get_id() == game_thread) on_game_thread = true;
        return sdl_texture_factory::decode(bytes);
    }
};

std::string be32(std::uint32_t v) {
    std::string out;
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((v >> shift) & 0xFF));
    return out;
}

std::uint32_t crc32(const std::string& bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char b : bytes) {
        crc ^= b;
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

std::string chunk(const std::string& type, const std::string& data) {
    return be32(static_cast<std::uint32_t>(data.size())) + type + data + be32(crc32(type + data));
}

// A well-formed PNG that claims a size, with an empty zlib stream for its pixels: a decoder takes
// the whole picture's memory before it finds that the data are short.
std::string png_claiming(std::uint32_t w, std::uint32_t h) {
    return std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", be32(w) + be32(h) + std::string("\x08\x06\0\0\0", 5)) +
           chunk("IDAT", std::string("\x78\x9c\x03\x00\x00\x00\x00\x01", 8)) + chunk("IEND", "");
}

std::string jpeg_claiming(std::uint16_t w, std::uint16_t h) {
    const char frame[] = {'\xFF',
                          '\xC0',
                          0,
                          11,
                          8,
                          static_cast<char>(h >> 8),
                          static_cast<char>(h & 0xFF),
                          static_cast<char>(w >> 8),
                          static_cast<char>(w & 0xFF),
                          1,
                          1,
                          0x11,
                          0};
    return std::string("\xFF\xD8", 2) + std::string(frame, sizeof frame) + "\xFF\xD9";
}

std::string file_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

long peak_rss_kb() {
    rusage use{};
    getrusage(RUSAGE_SELF, &use);
    return use.ru_maxrss;
}

struct hostile_case {
    const char* name;
    std::string body;
};

void PrintTo(const hostile_case& c, std::ostream* os) {
    *os << c.name;
}

// The loader as the game sets it up, with its own limits, against a loopback server.
struct picture_server {
    test_support::harness h;
    counting_decoder decoder;
    std::shared_ptr<engine::curl_picture_loader> loader;
    test_support::loopback_http http;
    bool listening = false;

    picture_server() {
        IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
        loader = std::make_shared<engine::curl_picture_loader>(decoder);
    }
    ~picture_server() {
        loader.reset();
        http.stop();
    }
    void serve(const std::string& path, std::string body) {
        http.server.Get(path, [body](const httplib::Request&, httplib::Response& res) {
            res.set_content(body, "application/octet-stream");
        });
    }
    // The answer to one load, once the loader has nothing left to do. The server listens from the
    // first load on, with every route already in place.
    std::optional<engine::pixmap> load(const std::string& path) {
        if (!listening) listening = http.start();
        EXPECT_TRUE(listening);
        std::optional<engine::pixmap> answer;
        bool answered = false;
        loader->load(http.url(path), [&](std::optional<engine::pixmap> p) {
            answer = std::move(p);
            answered = true;
        });
        for (int i = 0; i < 500 && !answered; ++i) {
            loader->wait_and_poll(20);
            h.frames(1);
        }
        EXPECT_TRUE(answered);
        return answer;
    }
};

class hostile_picture : public ::testing::TestWithParam<hostile_case> {};

}  // namespace

TEST_P(hostile_picture, IsRefusedBeforeDecodingAndTheGameStaysSmall) {
    picture_server s;
    s.serve("/picture", GetParam().body);
    const long before = peak_rss_kb();
    EXPECT_FALSE(s.load("/picture").has_value());
    EXPECT_EQ(s.decoder.decodes.load(), 0);
    // A decoded bomb would take hundreds of megabytes to gigabytes; refused, the peak barely moves.
    EXPECT_LT(peak_rss_kb() - before, 200 * 1024) << "peak resident memory grew by over 200 MB";
}

INSTANTIATE_TEST_SUITE_P(
    pictures, hostile_picture,
    ::testing::Values(
        hostile_case{"png_30000_by_30000", png_claiming(30000, 30000)},
        hostile_case{"png_12000_by_12000", png_claiming(12000, 12000)},
        hostile_case{"png_one_side_too_long", png_claiming(2049, 16)},
        hostile_case{"png_sides_near_two_to_the_31", png_claiming(0x7FFFFFFFu, 0x7FFFFFFFu)},
        hostile_case{"jpeg_65000_by_65000", jpeg_claiming(65000, 65000)},
        hostile_case{"svg",
                     "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"30000\" height=\"30000\"><rect width=\"100%\" "
                     "height=\"100%\"/></svg>"},
        hostile_case{"xpm", "/* XPM */\nstatic char *x[] = {\"30000 30000 1 1\", \"a c #FF0000\", \"a\"};\n"},
        hostile_case{"gif", std::string("GIF89a\x30\x75\x30\x75\0\0\0;", 14)},
        hostile_case{"not_a_picture", "hello, this is text"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(picture_loader, APlainPngAndJpegAreDecodedOffTheGameThread) {
    picture_server s;
    test_support::temp_dir dir;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 48, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface, nullptr);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 255, 0, 0, 255));
    ASSERT_EQ(IMG_SavePNG(surface, dir.file("p.png").c_str()), 0);
    ASSERT_EQ(IMG_SaveJPG(surface, dir.file("p.jpg").c_str(), 90), 0);
    SDL_FreeSurface(surface);
    s.serve("/p.png", file_bytes(dir.file("p.png")));
    s.serve("/p.jpg", file_bytes(dir.file("p.jpg")));

    for (const char* path : {"/p.png", "/p.jpg"}) {
        auto picture = s.load(path);
        ASSERT_TRUE(picture) << path;
        EXPECT_EQ(picture->width, 64);
        EXPECT_EQ(picture->height, 48);
        EXPECT_EQ(picture->at(10, 10) & 0xFFF00000u, 0xFFF00000u) << path;  // red, give or take the JPEG
    }
    EXPECT_EQ(s.decoder.decodes.load(), 2);
    EXPECT_FALSE(s.decoder.on_game_thread.load());
}
