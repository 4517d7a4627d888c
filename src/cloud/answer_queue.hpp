#pragma once
// Work handed from the store's worker thread to the thread that owns the game state. The game
// uses its frame loop's own queue (engine::runtime::post); tools and tests without a frame loop
// use this one and drain it themselves.
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

namespace cloud {

// How a client hands an answer over: it must only queue `fn`, never run it.
using deliver_fn = std::function<void(std::function<void()>)>;

class answer_queue {
public:
    void post(std::function<void()> fn);
    // Runs what has arrived, on the calling thread; how many ran.
    std::size_t drain();
    // Drains until `done()` holds or `timeout` has passed without it; whether it holds.
    bool drain_until(const std::function<bool()>& done, std::chrono::milliseconds timeout);
    deliver_fn poster();

private:
    std::mutex mutex_;
    std::condition_variable arrived_;
    std::deque<std::function<void()>> items_;
};

}  // namespace cloud
