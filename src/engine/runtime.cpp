/*
 * Runs the game one frame at a time and registers the single live runtime for `current()`. Each
 * `step()` takes queued touches, then work posted by other threads, timers, tweens, frame
 * listeners and frame-end listeners, in that order. The asset store sits outside the instance, in
 * a static slot shared by successive runtimes.
 */
#include "engine/runtime.hpp"

#include <algorithm>
#include <stdexcept>

namespace engine {

namespace {
runtime* current_runtime = nullptr;
}

runtime::runtime(int stage_width, int stage_height, std::shared_ptr<wall_clock> clock)
    : stage_(std::make_shared<engine::stage>(stage_width, stage_height)),
      clock_(clock ? std::move(clock) : std::make_shared<system_wall_clock>()),
      manual_(dynamic_cast<manual_wall_clock*>(clock_.get())),
      timers_(*clock_),
      router_(*stage_) {
    // Throwing here leaves the existing registration alone, because the destructor of a half-built
    // runtime does not run.
    if (current_runtime) throw std::logic_error("runtime: only one runtime may exist at a time");
    current_runtime = this;
}

runtime::~runtime() {
    tweens_.kill_all();
    if (current_runtime == this) current_runtime = nullptr;
}

runtime& runtime::current() {
    if (!current_runtime) throw std::logic_error("runtime: none is running");
    return *current_runtime;
}

bool runtime::exists() {
    return current_runtime != nullptr;
}

namespace {
// Built on first use, so a store can be set before any runtime exists. The slot is never null,
// since `set_assets` swaps null for an empty store.
std::shared_ptr<asset_store>& store_slot() {
    static std::shared_ptr<asset_store> store = std::make_shared<asset_store>();
    return store;
}
}  // namespace

asset_store& runtime::assets() {
    return *store_slot();
}

void runtime::set_assets(std::shared_ptr<asset_store> store) {
    store_slot() = store ? std::move(store) : std::make_shared<asset_store>();
}

// Frame and frame-end listeners draw ids from one counter starting at 1, so 0 is never a valid id.
runtime::frame_listener_id runtime::add_frame_listener(std::function<void(float)> fn) {
    frame_listeners_.emplace_back(next_frame_id_, std::move(fn));
    return next_frame_id_++;
}

void runtime::remove_frame_listener(frame_listener_id id) {
    for (auto& [fid, fn] : frame_listeners_)
        if (fid == id) fn = nullptr;  // compacted after the frame, so a handler may remove itself
}

runtime::frame_listener_id runtime::add_frame_end_listener(std::function<void()> fn) {
    frame_end_listeners_.emplace_back(next_frame_id_, std::move(fn));
    return next_frame_id_++;
}

void runtime::remove_frame_end_listener(frame_listener_id id) {
    for (auto& [fid, fn] : frame_end_listeners_)
        if (fid == id) fn = nullptr;
}

// This queue has no lock, unlike `post()`, so call it on the game thread.
void runtime::queue_touch(int id, touch_phase phase, float x, float y) {
    touch_queue_.push_back({id, phase, x, y});
}

void runtime::post(std::function<void()> fn) {
    std::lock_guard lock(post_mutex_);
    posted_.push_back(std::move(fn));
}

bool runtime::back_key() {
    // A box of the services on show takes the key, as a phone's dialog does.
    if (services_.overlay && services_.overlay->key_pressed(service_overlay::key::back)) return true;
    return back_handler_ && back_handler_();
}

void runtime::press_back() {
    if (back_key()) return;
    if (platform_back_)
        platform_back_();
    else
        lifecycle(lifecycle_event::suspend);
}

void runtime::lifecycle(lifecycle_event e) {
    if (lifecycle_handler_) lifecycle_handler_(e);
    for (std::size_t i = 0, n = lifecycle_listeners_.size(); i < n; ++i) lifecycle_listeners_[i](e);
}

// Called from inside a frame, this does not cut the frame short: `step()` checks the flag only on
// entry.
void runtime::stop() {
    running_ = false;
    touch_queue_.clear();
    router_.cancel_all();
}

void runtime::start() {
    running_ = true;
}

bool runtime::step() {
    // Posted work is kept while stopped and runs after `start()`; touches are dropped.
    if (!running_) {
        touch_queue_.clear();
        return false;
    }
    ++frames_;
    if (manual_) {
        // The manual clock moves in whole milliseconds and the fraction is carried, so no time is
        // lost. At 60 frames a second, 16.67 advances 16 and carries 0.67; the next frame's 17.33
        // advances 17.
        clock_carry_ms_ += 1000.0 / frames_per_second;
        auto whole = static_cast<std::int64_t>(clock_carry_ms_);
        clock_carry_ms_ -= static_cast<double>(whole);
        manual_->advance_ms(static_cast<double>(whole));
    }

    auto input = std::move(touch_queue_);
    touch_queue_.clear();
    for (auto& t : input) {
        switch (t.phase) {
            case touch_phase::began:
                router_.began(t.id, t.x, t.y);
                break;
            case touch_phase::moved:
                router_.moved(t.id, t.x, t.y);
                break;
            case touch_phase::ended:
                router_.ended(t.id, t.x, t.y);
                break;
            case touch_phase::stationary:
            case touch_phase::cancelled:
                break;
        }
    }
    router_.frame();

    std::deque<std::function<void()>> results;
    {
        std::lock_guard lock(post_mutex_);
        // Swapped out under the lock but run without it, so a job may call `post()` without
        // deadlocking; that new job waits for the next frame.
        results.swap(posted_);
    }
    for (auto& fn : results) fn();

    timers_.fire_due();
    tweens_.advance(frame_seconds);

    // The count is fixed first, so a listener added by a handler starts next frame.
    const std::size_t n = frame_listeners_.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Copied because the handler may add listeners, which can reallocate the vector, or remove
        // itself, which would destroy the function while it runs.
        auto fn = frame_listeners_[i].second;
        if (fn) fn(frame_seconds);
    }
    std::erase_if(frame_listeners_, [](const auto& p) { return !p.second; });
    // Counted after the frame handlers, so a frame-end listener they add already runs in this
    // frame.
    for (std::size_t i = 0, m = frame_end_listeners_.size(); i < m; ++i) {
        auto fn = frame_end_listeners_[i].second;
        if (fn) fn();
    }
    std::erase_if(frame_end_listeners_, [](const auto& p) { return !p.second; });
    return true;
}

}  // namespace engine
