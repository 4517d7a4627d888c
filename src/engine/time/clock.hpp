#pragma once
// The wall clock in milliseconds since the epoch, injectable so that tests never sleep.
#include <chrono>
#include <cstdint>

namespace engine {

class wall_clock {
public:
    virtual ~wall_clock() = default;
    virtual std::int64_t now_ms() const = 0;
};

class system_wall_clock : public wall_clock {
public:
    std::int64_t now_ms() const override {
        using namespace std::chrono;
        return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    }
};

// Time that moves only when told; headless runs advance it by one frame per frame.
class manual_wall_clock : public wall_clock {
public:
    explicit manual_wall_clock(std::int64_t start_ms = 1'767'225'600'000) : micros_(start_ms * 1000) {}
    std::int64_t now_ms() const override { return micros_ / 1000; }
    void set_ms(std::int64_t ms) { micros_ = ms * 1000; }
    void advance_ms(double ms) { micros_ += static_cast<std::int64_t>(ms * 1000.0); }

private:
    std::int64_t micros_;
};

// The game's logical frame rate.
constexpr int frames_per_second = 60;
constexpr float frame_seconds = 1.0f / frames_per_second;

}  // namespace engine
