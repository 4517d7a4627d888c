#pragma once
// The networked cloud service as the tests run it: a database of its own for each test, made in
// the PostgreSQL cluster that the test fixture started, and a service over it, in this process
// on a free loopback port, or as the real executable that a test can kill.
#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "cloud_service.hpp"

namespace server_test {

// The cluster's administrator URL, as the fixture wrote it; fails the test when there is none.
std::string admin_url();

class scratch_database {
public:
    scratch_database();
    ~scratch_database();
    scratch_database(const scratch_database&) = delete;
    scratch_database& operator=(const scratch_database&) = delete;
    const std::string& url() const { return url_; }

private:
    std::string name_, url_;
};

// Settings for a service on a free loopback port over `database_url`, with fresh keys.
cloud_service::service_settings test_settings(const std::string& database_url);

class local_service {
public:
    explicit local_service(std::function<std::int64_t()> now_ms = {},
                           std::function<void(cloud_service::service_settings&)> adjust = {});
    std::string address() const { return "http://127.0.0.1:" + std::to_string(svc_->port()); }
    const cloud_service::service_settings& settings() const { return settings_; }
    const std::string& database_url() const { return db_.url(); }
    void stop() { svc_->stop(); }

private:
    scratch_database db_;
    cloud_service::service_settings settings_;
    std::unique_ptr<cloud_service::service> svc_;
};

// The real wendrake-cloud, started from a settings file; killed with SIGKILL when it goes.
class service_process {
public:
    // The settings file is written into `folder`.
    service_process(const cloud_service::service_settings& s, const std::string& folder);
    ~service_process();
    service_process(const service_process&) = delete;
    service_process& operator=(const service_process&) = delete;
    void kill_hard();
    // Asks it to stop with SIGTERM; its exit status, or -1 when it did not end within seconds.
    int terminate();
    // Runs the executable again with the same settings and port.
    void restart();
    bool running() const { return pid_ > 0; }
    int port() const { return port_; }
    std::string address() const { return "http://127.0.0.1:" + std::to_string(port_); }

private:
    void launch();
    std::string settings_file_;
    int port_ = 0;
    pid_t pid_ = -1;
};

}  // namespace server_test
