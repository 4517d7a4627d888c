/*
 * Posted closures run later, in posting order, on the thread that drains. Each runs outside the
 * lock, so one may post again without deadlock, and its closure waits for the next drain.
 */
#include "cloud/answer_queue.hpp"

namespace cloud {

void answer_queue::post(std::function<void()> fn) {
    {
        std::lock_guard lock(mutex_);
        items_.push_back(std::move(fn));
    }
    arrived_.notify_all();
}

std::size_t answer_queue::drain() {
    std::deque<std::function<void()>> now;
    {
        std::lock_guard lock(mutex_);
        now.swap(items_);
    }
    for (auto& fn : now) fn();
    return now.size();
}

bool answer_queue::drain_until(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        drain();
        if (done()) return true;
        std::unique_lock lock(mutex_);
        if (!arrived_.wait_until(lock, deadline, [&] { return !items_.empty(); })) return done();
    }
}

deliver_fn answer_queue::poster() {
    // Captures this, so the queue must outlive each copy of the returned function.
    return [this](std::function<void()> fn) { post(std::move(fn)); };
}

}  // namespace cloud
