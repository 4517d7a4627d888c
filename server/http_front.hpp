#pragma once
// The service's connections, in front of the HTTP library. The library reads, routes and writes
// one request at a time; everything around a request is here: connections accepted and watched
// by one event thread, a request handed to a thread of the pool only once its bytes have
// arrived (a slow or silent client costs a socket, never a thread, and is closed at its
// deadline), a cap on the connections of one address and in all, and long polls that wait
// parked without a thread and are answered when a message to their user is announced, when
// their time is up, or when a newer poll of the same user takes their place. A parked poll
// whose client goes away is dropped at once.
#include <httplib.h>
#include <openssl/ssl.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "cloud/cloud_result.hpp"

namespace cloud_service {

using front_clock = std::chrono::steady_clock;

struct front_limits {
    int threads = 256;                                  // the pool that runs requests whose bytes have arrived
    int connections = 16000;                            // open connections in all
    int connections_per_address = 512;                  // open connections from one client address
    int polls_per_user = 4;                             // waiting long polls of one user; a newer one ends the oldest
    std::chrono::milliseconds request_deadline{10000};  // for a request's headers and body, in all
    std::chrono::milliseconds idle_timeout{30000};      // a kept-open connection between requests
    std::chrono::milliseconds write_timeout{10000};     // for an answer to leave, in all
    std::size_t max_body_bytes = 64 * 1024;
    std::size_t keep_alive_requests = 1000;
};

// The library's server with its one-request step opened to the front.
class routed_server : public httplib::Server {
public:
    bool serve_one(httplib::Stream& strm, bool close_connection, bool& connection_closed) {
        return process_request(strm, close_connection, connection_closed, nullptr);
    }
};

class http_front {
public:
    http_front(routed_server& routes, front_limits limits);
    ~http_front();
    http_front(const http_front&) = delete;
    http_front& operator=(const http_front&) = delete;

    // Serves TLS with this certificate and key; why not when they cannot be used.
    cloud::failure use_tls(const std::string& certificate_file, const std::string& private_key_file);
    // The bound port, or what went wrong.
    cloud::result<int> bind(const std::string& host, int port);
    void start();
    // Answers every waiting poll, lets the requests under way finish, closes every connection.
    void stop();

    // For the long-poll handler, on the thread that runs it. Whether this request may wait
    // parked: false outside the front, while stopping, and once this poll must answer.
    static bool may_wait();
    // Registers this request as a poll of `user` before the handler looks for messages, so an
    // announcement that comes between the look and the wait is not lost.
    static void watch(const std::string& user);
    // The handler found nothing: the request waits until `deadline` (a poll woken and parked
    // again keeps its first deadline); what the library writes for it now is discarded.
    static void wait_until(front_clock::time_point deadline);
    // This poll answers now (its time is up, a newer poll took its place, or the service stops)
    // and nothing was announced for its user since its last look: its answer is an empty list.
    static bool nothing_new();

    // A message to `user` was announced: that user's waiting polls look again.
    void wake(const std::string& user);
    // Announcements may have been missed: every waiting poll looks again.
    void wake_all();

    struct connection;
    struct exchange;

private:
    enum class task { serve, resume };
    void event_loop();
    void pool_loop();
    void accept_all();
    void readable(const std::shared_ptr<connection>& c);
    void run(std::shared_ptr<connection> c, task t);
    void dispatch_locked(std::shared_ptr<connection> c, task t);
    void close_locked(const std::shared_ptr<connection>& c);
    void leave_polls_locked(connection& c);
    // The connection's request, handed over before all its bytes were in, no longer holds a thread.
    void release_partial_locked(connection& c);
    void resume_locked(const std::shared_ptr<connection>& c, bool must_answer);
    void watch_locked(const std::shared_ptr<connection>& c, const std::string& user);
    void check_deadlines();
    bool ready_locked(connection& c);
    void rearm(connection& c, unsigned events);

    routed_server& routes_;
    front_limits limits_;
    SSL_CTX* tls_ = nullptr;
    int listen_fd_ = -1, epoll_fd_ = -1, wake_fd_ = -1;
    std::thread events_;
    std::vector<std::thread> pool_;
    std::atomic<bool> stopping_{false};
    bool started_ = false;

    mutable std::mutex mutex_;  // the connections, the polls and the queue
    std::unordered_map<int, std::shared_ptr<connection>> connections_;
    std::unordered_map<std::string, int> per_address_;
    std::unordered_map<std::string, std::deque<std::shared_ptr<connection>>> polls_;
    int partial_in_pool_ = 0;  // requests handed over before all their bytes arrived
    std::deque<std::pair<std::shared_ptr<connection>, task>> queue_;
    std::condition_variable queued_;
    bool pool_done_ = false;
};

}  // namespace cloud_service
