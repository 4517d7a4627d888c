#pragma once
// The cloud client of the networked service: each call is one HTTP request, driven by libcurl's
// multi interface on a thread of the client's own, and its answer is handed to `deliver`, so
// that it arrives on the game thread and never inside the call. The client carries only the
// public application key; it proves its user with the secret the device kept when it asked for
// that user's creation, traded for a signed session token that every call then carries.
//
// A request that fails on the way (no connection, a timeout, the service down or overloaded)
// is sent again after a growing delay under the same idempotency key, so a write whose answer
// was lost is done once; a session the service no longer takes, or a sign-in it refused, is
// asked for once more before the call answers. This is the one place a call is tried again:
// the game makes each call once and keeps a match write it could not hand over. Push messages: once this run's device
// token is stored for a user, the client long-polls the service for that user's messages stored after the registration.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "cloud/answer_queue.hpp"
#include "cloud/cloud_client.hpp"
#include "cloud/cloud_request.hpp"
#include "cloud/request_client.hpp"
#include "cloud/secret_keeper.hpp"

namespace cloud {

class http_cloud_client : public request_client {
public:
    struct options {
        std::string address;          // http://host:port or https://host:port
        std::string application_key;  // the public key of this game's clients
        std::shared_ptr<secret_keeper> secrets;
        deliver_fn deliver;  // required
        // The waits before each new try of a request that failed on the way.
        std::vector<std::chrono::milliseconds> retry_delays{
            std::chrono::milliseconds(250), std::chrono::milliseconds(500), std::chrono::seconds(1),
            std::chrono::seconds(2),        std::chrono::seconds(4),        std::chrono::seconds(8)};
        std::chrono::milliseconds request_timeout{20000};
        std::chrono::milliseconds push_wait{20000};  // how long the service holds one long poll
        std::string ca_file;                         // certificates to trust besides the system's
    };

    explicit http_cloud_client(options opts);
    // Stops at once: requests still on their way are dropped unanswered.
    ~http_cloud_client() override;
    http_cloud_client(const http_cloud_client&) = delete;
    http_cloud_client& operator=(const http_cloud_client&) = delete;

    const std::string& device_token() const { return token_; }
    // Waits until every call made so far has its answer handed to `deliver` (the long poll is
    // none of them); false when `limit` passed first.
    bool wait_idle(std::chrono::milliseconds limit);

    // The social-network switch: this device's user becomes `new_user`, its device token and
    // player documents moved there by the service in one step; the calls that follow act for
    // `new_user`. Fails as refused when `new_user` belongs to another device.
    bool switch_user(const std::string& new_user, result_handler done, write_options opts = {}) override;

    void set_user(const std::string& user_name) override { user_ = user_name; }
    void set_push_listener(std::function<void(const push_message&)> listener) override;

    struct shared;
    struct call;

private:
    void submit(operation op, nlohmann::json args, result_handler done, const write_options& opts) override;

    std::shared_ptr<shared> s_;
    std::string token_, user_;
    std::thread worker_;
};

}  // namespace cloud
