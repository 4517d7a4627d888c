#pragma once
// A small HTTP server on the loopback address for the tests that load pictures from URLs: add the
// routes to `server`, then start it; it stops when told or when it goes.
#include <httplib.h>

#include <string>
#include <thread>

namespace test_support {

class loopback_http {
public:
    httplib::Server server;

    loopback_http() = default;
    loopback_http(const loopback_http&) = delete;
    loopback_http& operator=(const loopback_http&) = delete;
    ~loopback_http() { stop(); }

    // True once it listens on a free port.
    bool start() {
        server.set_keep_alive_max_count(1);  // no idle connection holds up the stop
        port_ = server.bind_to_any_port("127.0.0.1");
        if (port_ <= 0) return false;
        thread_ = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::yield();  // a stop before the listen would be lost
        return true;
    }
    void stop() {
        server.stop();
        if (thread_.joinable()) thread_.join();
    }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

private:
    std::thread thread_;
    int port_ = 0;
};

}  // namespace test_support
