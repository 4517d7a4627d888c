#pragma once
// The application runtime: the stage, the frame loop and its clocks, tweens, timers, touch input,
// the device back key and the lifecycle. One runtime runs at a time and is reachable as
// runtime::current() by the components, as a phone runtime's globals are.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/assets/asset_store.hpp"
#include "engine/display/node.hpp"
#include "engine/display/touch_router.hpp"
#include "engine/random.hpp"
#include "engine/services/platform_services.hpp"
#include "engine/time/clock.hpp"
#include "engine/time/timers.hpp"
#include "engine/tween/tween_engine.hpp"

namespace engine {

enum class lifecycle_event { activate, deactivate, suspend };

class runtime {
public:
    runtime(int stage_width, int stage_height, std::shared_ptr<wall_clock> clock = nullptr);
    ~runtime();
    runtime(const runtime&) = delete;
    runtime& operator=(const runtime&) = delete;

    static runtime& current();
    static bool exists();

    engine::stage& stage() { return *stage_; }
    const std::shared_ptr<engine::stage>& stage_ptr() const { return stage_; }
    tween_engine& tweens() { return tweens_; }
    engine::timers& timers() { return timers_; }
    const wall_clock& clock() const { return *clock_; }
    std::int64_t now_ms() const { return clock_->now_ms(); }
    // The manual clock when the runtime was given one (headless and tests), else null.
    manual_wall_clock* manual_clock() const { return manual_; }
    random_source& random() { return random_; }
    touch_router& touches() { return router_; }
    platform_services& services() { return services_; }
    // The run's asset store, from which pictures take their textures, labels their fonts and the
    // sound manager its sounds. It outlives any one runtime (tests and tools set it before or
    // after theirs stands): an empty store until `set_assets`, whose lookups fail with a line on
    // stderr. Setting none puts an empty store back.
    static asset_store& assets();
    static void set_assets(std::shared_ptr<asset_store> store);

    // --- per-frame handlers, called with the frame time in seconds
    using frame_listener_id = std::uint64_t;
    frame_listener_id add_frame_listener(std::function<void(float)> fn);
    void remove_frame_listener(frame_listener_id id);
    // Called once at the very end of every frame, after the frame handlers.
    frame_listener_id add_frame_end_listener(std::function<void()> fn);
    void remove_frame_end_listener(frame_listener_id id);

    // --- input, queued by the backend and handled at the start of the next frame
    void queue_touch(int id, touch_phase phase, float x, float y);
    // Work handed over from another thread (I/O results); run on the game thread each frame.
    void post(std::function<void()> fn);

    // --- back key: the handler says whether it consumed the key
    void set_back_key_handler(std::function<bool()> fn) { back_handler_ = std::move(fn); }
    bool back_key();
    // A press of the device's back key: the game's handler first; a key it leaves is the
    // platform's, whose back sends the application to the background (it runs on, deactivated,
    // until it is activated again). Without a platform action set, that is a suspension report.
    void press_back();
    void set_platform_back(std::function<void()> fn) { platform_back_ = std::move(fn); }
    // --- lifecycle: reports before a handler is set reach nobody, as on the device
    void set_lifecycle_handler(std::function<void(lifecycle_event)> fn) { lifecycle_handler_ = std::move(fn); }
    void lifecycle(lifecycle_event e);
    // Told of every lifecycle report after the handler, whoever set it.
    void add_lifecycle_listener(std::function<void(lifecycle_event)> fn) {
        lifecycle_listeners_.push_back(std::move(fn));
    }
    // The backend asks to leave the loop (the window closed).
    void request_quit() { quit_ = true; }
    bool quit_requested() const { return quit_; }

    // --- the loop: a stopped loop runs no frames, tweens, delayed calls, touches or drawing
    void stop();
    void start();
    bool running() const { return running_; }
    // One logical frame: input, I/O results, timers, tweens and delayed calls, frame handlers.
    // Drawing is the caller's, after this returns. Advances a manual clock by one frame.
    bool step();
    std::uint64_t frame_count() const { return frames_; }

private:
    struct queued_touch {
        int id;
        touch_phase phase;
        float x, y;
    };

    std::shared_ptr<engine::stage> stage_;
    std::shared_ptr<wall_clock> clock_;
    manual_wall_clock* manual_ = nullptr;
    tween_engine tweens_;
    engine::timers timers_;
    random_source random_;
    touch_router router_;
    platform_services services_;
    std::vector<std::pair<frame_listener_id, std::function<void(float)>>> frame_listeners_;
    frame_listener_id next_frame_id_ = 1;
    std::vector<queued_touch> touch_queue_;
    std::mutex post_mutex_;
    std::deque<std::function<void()>> posted_;
    std::function<bool()> back_handler_;
    std::function<void()> platform_back_;
    std::function<void(lifecycle_event)> lifecycle_handler_;
    std::vector<std::function<void(lifecycle_event)>> lifecycle_listeners_;
    std::vector<std::pair<frame_listener_id, std::function<void()>>> frame_end_listeners_;
    bool running_ = true, quit_ = false;
    std::uint64_t frames_ = 0;
    double clock_carry_ms_ = 0;
};

}  // namespace engine
