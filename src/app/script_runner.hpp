#pragma once
// Plays an input script into the runtime, one frame at a time.
#include <functional>
#include <string>

#include "app/input_script.hpp"
#include "engine/runtime.hpp"

class script_runner {
public:
    using screenshot_fn = std::function<bool(const std::string& file)>;
    script_runner(engine::runtime& rt, input_script script, screenshot_fn screenshot)
        : rt_(rt), script_(std::move(script)), screenshot_(std::move(screenshot)) {}

    // Runs the actions due before the next frame. False once the script has ended.
    bool before_frame();
    bool finished() const { return next_ >= script_.actions.size() && wait_ == 0 && !pending_release_; }

private:
    engine::runtime& rt_;
    input_script script_;
    screenshot_fn screenshot_;
    std::size_t next_ = 0;
    int wait_ = 0;
    bool pending_release_ = false;
    float release_x_ = 0, release_y_ = 0;
};
