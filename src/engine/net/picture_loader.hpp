#pragma once
// Pictures from web addresses. A URL is outside input: only http and https (also after a
// redirect), a time limit and a limit on the body; the picture is PNG or JPEG within a size, both
// read from its header before anything is decoded. Decoding runs on a worker thread of the loader.
// The answer always comes later, on the game thread, from the frame loop: a decoded picture, or
// nothing on any failure.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/display/pixmap.hpp"
#include "engine/display/texture_factory.hpp"

namespace engine {

class picture_loader {
public:
    using done_fn = std::function<void(std::optional<pixmap>)>;
    virtual ~picture_loader() = default;
    virtual void load(const std::string& url, done_fn done) = 0;
};

// Whether an address may be fetched at all: http:// or https:// with a host.
bool picture_url_allowed(std::string_view url);

// Where no network fetch is set up: every load fails, on the next frame.
class no_picture_loader : public picture_loader {
public:
    void load(const std::string& url, done_fn done) override;
};

struct picture_limits {
    long timeout_ms = 15000;
    long connect_timeout_ms = 5000;
    std::size_t max_body_bytes = 2 * 1024 * 1024;
    int max_side = 2048;                   // a picture wider or taller than this is refused
    std::uint64_t max_pixels = 8'000'000;  // and so is one of more pixels than this
    long max_redirects = 3;
};

// libcurl's multi interface on the game thread: each frame moves the transfers on without
// blocking. A finished body whose header passes the limits goes to the loader's one worker
// thread, which only decodes it (texture_factory::decode, which touches no renderer and no game
// state) and queues the result; each frame hands the queued results to their callers, in the
// order their transfers finished. A refused picture is answered on the frame its transfer ends.
class curl_picture_loader : public picture_loader {
public:
    // Drives itself from the current runtime's frames when `frame_driven`.
    curl_picture_loader(texture_factory& decoder, picture_limits limits = {}, bool frame_driven = true);
    ~curl_picture_loader() override;
    curl_picture_loader(const curl_picture_loader&) = delete;
    curl_picture_loader& operator=(const curl_picture_loader&) = delete;

    void load(const std::string& url, done_fn done) override;
    // Moves the transfers on and delivers the finished ones; never blocks.
    void poll();
    // Waits up to `ms` for network activity or a decoded picture, then polls (for tools and tests
    // without a frame loop).
    void wait_and_poll(int ms);
    // Loads not yet answered: downloading, decoding, or decoded and waiting for the next poll.
    std::size_t pending() const;

private:
    struct impl;
    std::unique_ptr<impl> impl_;
};

}  // namespace engine
