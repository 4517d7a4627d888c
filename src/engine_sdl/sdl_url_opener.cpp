#include "engine_sdl/sdl_url_opener.hpp"

#include <SDL.h>

namespace engine_sdl {

sdl_url_opener::sdl_url_opener() : worker_([this] { run(); }) {}

sdl_url_opener::~sdl_url_opener() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    worker_.join();
}

void sdl_url_opener::open_url(const std::string& url) {
    // An address with a line break or a NUL cannot be one argument of the opener.
    if (url.empty() || url.find_first_of(std::string("\r\n\0", 3)) != std::string::npos) return;
    {
        std::lock_guard lock(mutex_);
        pending_.push_back(url);
    }
    wake_.notify_one();
}

void sdl_url_opener::wait_idle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return pending_.empty() && !busy_; });
}

void sdl_url_opener::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !pending_.empty(); });
        if (pending_.empty()) return;  // stopping, and nothing left to open
        std::string url = std::move(pending_.front());
        pending_.pop_front();
        busy_ = true;
        lock.unlock();
        // A link that cannot open fails silently: the caller is not told either way.
        SDL_OpenURL(url.c_str());
        lock.lock();
        busy_ = false;
        if (pending_.empty()) idle_.notify_all();
    }
}

}  // namespace engine_sdl
