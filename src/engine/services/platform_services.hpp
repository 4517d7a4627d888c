#pragma once
// The outside services a phone gives an app, as interfaces. Each has the best implementation this
// machine can have, and tests swap in recording fakes.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Is the device connected? Asked anew at every request, never cached.
class network_status {
public:
    virtual ~network_status() = default;
    virtual bool connected() = 0;
};

// A network interface that is up and is not the loopback.
class interface_network_status : public network_status {
public:
    bool connected() override;
};

class fixed_network_status : public network_status {
public:
    explicit fixed_network_status(bool up) : up_(up) {}
    bool connected() override { return up_; }
    void set(bool up) { up_ = up; }

private:
    bool up_;
};

// The system's alert box: a title, a message, one button and a call when it is closed.
class native_alerts {
public:
    virtual ~native_alerts() = default;
    virtual void show(const std::string& title, const std::string& message, const std::string& button,
                      std::function<void()> on_close) = 0;
};

// Keeps every alert it was asked to show; tests read them and close them by hand.
class recording_alerts : public native_alerts {
public:
    struct alert {
        std::string title, message, button;
        std::function<void()> on_close;
    };
    void show(const std::string& title, const std::string& message, const std::string& button,
              std::function<void()> on_close) override {
        shown.push_back({title, message, button, std::move(on_close)});
    }
    std::vector<alert> shown;
};

// Named analytics events.
class analytics_sink {
public:
    virtual ~analytics_sink() = default;
    virtual void log_event(const std::string& name) = 0;
};

class recording_analytics : public analytics_sink {
public:
    void log_event(const std::string& name) override { events.push_back(name); }
    std::vector<std::string> events;
};

struct platform_services {
    std::shared_ptr<network_status> network = std::make_shared<interface_network_status>();
    std::shared_ptr<native_alerts> alerts = std::make_shared<recording_alerts>();
    std::shared_ptr<analytics_sink> analytics = std::make_shared<recording_analytics>();
};

}  // namespace engine
