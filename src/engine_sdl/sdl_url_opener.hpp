#pragma once
// Links opened by the desktop's URL opener (SDL_OpenURL: xdg-open on this system, started with
// the address as its one argument, never through a shell). The opener can take a while to return,
// so it runs on a worker thread; the game is never told whether the link opened.
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

#include "engine/services/service_interfaces.hpp"

namespace engine_sdl {

class sdl_url_opener : public engine::url_opener {
public:
    sdl_url_opener();
    // Waits for the links already asked for.
    ~sdl_url_opener() override;
    sdl_url_opener(const sdl_url_opener&) = delete;
    sdl_url_opener& operator=(const sdl_url_opener&) = delete;

    void open_url(const std::string& url) override;
    // Blocks until every link asked for so far has been handed to the system (for tests).
    void wait_idle();

private:
    void run();

    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<std::string> pending_;
    bool busy_ = false, stopping_ = false;
    std::thread worker_;
};

}  // namespace engine_sdl
