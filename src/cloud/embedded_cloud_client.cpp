/*
 * Calls become jobs in a mutex-guarded queue, and one worker thread runs them in order against a
 * store that it alone opens. Answers and push messages go back through `deliver`. Between jobs the
 * worker polls for pushes, using a user and cursor that a successful registration job sets. The
 * worker and the delivered push messages share ownership of the state, so it can outlive the
 * client object.
 */
#include "cloud/embedded_cloud_client.hpp"

#include <condition_variable>
#include <deque>
#include <future>
#include <mutex>

#include "cloud/secure_random.hpp"
#include "cloud/sqlite_cloud_store.hpp"

namespace cloud {

struct embedded_cloud_client::shared : std::enable_shared_from_this<shared> {
    options opts;
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::function<void(sqlite_cloud_store&)>> jobs;
    bool stop = false, poll_now = false;
    // Read and written on the game thread only, by the delivered calls.
    std::function<void(const push_message&)> listener;
    // The worker's own: the user whose messages this device receives, and the last one handed on.
    std::string push_user;
    std::int64_t push_cursor = 0;

    void run();
    void poll(sqlite_cloud_store& store);
    void queue(std::function<void(sqlite_cloud_store&)> job) {
        {
            std::lock_guard lock(mutex);
            jobs.push_back(std::move(job));
        }
        wake.notify_one();
    }
};

void embedded_cloud_client::shared::run() {
    sqlite_cloud_store store({opts.path, opts.now_ms, false});
    auto next_poll = std::chrono::steady_clock::now() + opts.push_poll_interval;
    std::unique_lock lock(mutex);
    for (;;) {
        // Jobs come before the stop flag, so the destructor's join returns only after the queue is
        // drained; a poll still requested by then is dropped.
        if (!jobs.empty()) {
            auto job = std::move(jobs.front());
            jobs.pop_front();
            lock.unlock();
            job(store);
            lock.lock();
            continue;
        }
        if (stop) return;
        if (poll_now || std::chrono::steady_clock::now() >= next_poll) {
            poll_now = false;
            lock.unlock();
            poll(store);
            lock.lock();
            // Counted from the end of the poll, so a slow one does not make the next one due at
            // once.
            next_poll = std::chrono::steady_clock::now() + opts.push_poll_interval;
            continue;
        }
        // An early or spurious wake is harmless, since the loop tests every condition again.
        wake.wait_until(lock, next_poll);
    }
}

void embedded_cloud_client::shared::poll(sqlite_cloud_store& store) {
    if (push_user.empty()) return;
    for (auto& m : store.pushes_after(push_user, push_cursor)) {
        push_cursor = m.sequence;
        // The listener is looked up when the message is handed on, on the game thread.
        opts.deliver([self = shared_from_this(), m = std::move(m)] {
            // With no listener set the message is dropped for good, as the cursor has already
            // passed it.
            if (self->listener) self->listener(m);
        });
    }
}

embedded_cloud_client::embedded_cloud_client(options opts) : s_(std::make_shared<shared>()), token_(random_hex(32)) {
    s_->opts = std::move(opts);
    worker_ = std::thread([s = s_] { s->run(); });
}

embedded_cloud_client::~embedded_cloud_client() {
    {
        std::lock_guard lock(s_->mutex);
        s_->stop = true;
    }
    s_->wake.notify_one();
    worker_.join();
}

void embedded_cloud_client::poll_pushes() {
    {
        std::lock_guard lock(s_->mutex);
        s_->poll_now = true;
    }
    s_->wake.notify_one();
}

void embedded_cloud_client::wait_idle() {
    std::promise<void> done;
    auto f = done.get_future();
    // Jobs run first in, first out, so this one runs after every call queued before it.
    s_->queue([&done](sqlite_cloud_store&) { done.set_value(); });
    f.wait();
}

void embedded_cloud_client::submit(operation op, nlohmann::json args, result_handler done, const write_options& opts) {
    request r{op, user_, is_write(op) ? (opts.idempotency_key.empty() ? random_hex(16) : opts.idempotency_key) : "",
              std::move(args)};
    // A call that fails at once never reaches the worker, and still answers later.
    if (auto e = check_request(r)) {
        s_->opts.deliver([done = std::move(done), o = outcome::failed(*e)] { answer_with(done, o); });
        return;
    }
    // Worked out here because `r` is moved into the job below.
    const bool registers_this_device = op == operation::store_device_token && r.args["token"] == token_;
    // A raw pointer is enough: the worker's thread function holds its own shared pointer while
    // jobs run.
    s_->queue(
        [s = s_.get(), r = std::move(r), done = std::move(done), registers_this_device](sqlite_cloud_store& store) {
            // Messages sent from this moment on are this device's.
            const std::int64_t cursor = registers_this_device ? store.last_push_sequence() : 0;
            // The cursor is read before this runs: if it is 41 and another process sends message
            // 42 right after the token is stored, 42 is still polled. Read afterwards, the cursor
            // could be 42 and skip it.
            outcome o = store.execute(r);
            // A failed registration or a negative cursor leaves the previous user and cursor in
            // force.
            if (registers_this_device && o.ok && cursor >= 0) {
                s->push_user = r.args["user"].get<std::string>();
                s->push_cursor = cursor;
            }
            s->opts.deliver([done, o = std::move(o)] { answer_with(done, o); });
        });
}

void embedded_cloud_client::set_push_listener(std::function<void(const push_message&)> listener) {
    s_->listener = std::move(listener);
}

}  // namespace cloud
