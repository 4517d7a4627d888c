#pragma once
// The networked cloud service: a stateless HTTP/JSON front over the PostgreSQL store, so that
// several instances behind one address share one database. It answers the calls of the cloud
// client, signs sessions for users who prove their secret, and holds long polls for push
// messages open until a message is stored, woken by PostgreSQL's NOTIFY on any instance.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "cloud/cloud_result.hpp"

namespace cloud_service {

class http_front;
class routed_server;

class pg_pool;
class pg_cloud_store;
class session_tokens;

struct service_settings {
    std::string database_url;
    std::string listen_host = "127.0.0.1";
    int listen_port = 8443;  // 0: any free port (tests)
    std::string tls_certificate, tls_private_key;
    std::string secret_key;       // signs session tokens; never leaves the service
    std::string application_key;  // public: every installed client carries it
    int threads = 256;            // run requests whose bytes have arrived; waiting polls and idle connections hold none
    int connections_per_address = 512;  // open connections from one client address
    int polls_per_user = 4;             // waiting long polls of one user; a newer one ends the oldest
    int database_connections = 16;
    int pushes_per_minute = 10;
    std::int64_t session_ms = 12LL * 3600 * 1000;
};

// Reads the settings file: a JSON object with "database_url", "listen" ("host:port"),
// "tls_certificate", "tls_private_key", "secret_key", "application_key" and optionally
// "threads", "database_connections", "pushes_per_minute", "connections_per_address",
// "polls_per_user". The settings, or what is wrong.
cloud::result<service_settings> read_settings(const std::string& path);
// Why the service must not start with these settings; "" when it may.
std::string refuse_to_start(const service_settings& s);
bool loopback_host(const std::string& host);

class service {
public:
    // `now_ms` stamps documents and messages; the system clock when empty.
    explicit service(service_settings settings, std::function<std::int64_t()> now_ms = {});
    ~service();
    service(const service&) = delete;
    service& operator=(const service&) = delete;

    // Reaches the database, makes the schema, binds and serves on threads of its own. False,
    // with what went wrong, when it cannot.
    bool start(std::string& error);
    int port() const { return port_; }
    // Ends every long poll and stops serving; returns when the service is idle.
    void stop();
    // Blocks until `stop` has returned on another thread.
    void wait();

private:
    struct routes;
    void listen_for_pushes();

    service_settings settings_;
    std::function<std::int64_t()> now_ms_;
    std::unique_ptr<pg_pool> pool_;
    std::unique_ptr<pg_cloud_store> store_;
    std::unique_ptr<session_tokens> tokens_;
    std::unique_ptr<routed_server> http_;
    std::unique_ptr<http_front> front_;
    std::thread listening_;
    int port_ = 0;

    std::atomic<bool> stopping_{false};
    std::mutex stop_mutex_;
    std::condition_variable idle_changed_;
    bool stopped_ = false, idle_ = false;
};

}  // namespace cloud_service
