#pragma once
// The cloud client of the embedded store: no key, no server, one SQLite file that the game
// processes of one machine share (two players on one machine point both games at one path).
// Calls run in order on one worker thread of this process, which touches no game state; every
// answer and every received push message is handed to `deliver`, whose queue the frame loop
// drains, so no answer ever arrives inside the call that asked for it.
//
// Push messages: this run's device has a random token; once the token is stored for a user,
// the worker polls the file every `push_poll_interval` for messages to that user sent after the
// last message that existed at the registration, and hands each to the push listener.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "cloud/answer_queue.hpp"
#include "cloud/cloud_client.hpp"
#include "cloud/cloud_request.hpp"
#include "cloud/request_client.hpp"

namespace cloud {

class embedded_cloud_client : public request_client {
public:
    struct options {
        std::string path;
        deliver_fn deliver;  // required
        std::chrono::milliseconds push_poll_interval{2000};
        std::function<std::int64_t()> now_ms;  // creation times; system clock when empty
    };

    explicit embedded_cloud_client(options opts);
    // Finishes the calls already made, then stops; answers not yet delivered are still handed on.
    ~embedded_cloud_client() override;
    embedded_cloud_client(const embedded_cloud_client&) = delete;
    embedded_cloud_client& operator=(const embedded_cloud_client&) = delete;

    // This run's device token, fresh from the secure random source at every start.
    const std::string& device_token() const { return token_; }
    // Polls for push messages now, besides the regular polls.
    void poll_pushes();
    // Blocks until every call made so far has been executed on the file (their answers may still
    // wait in the delivery queue). For tools and tests; the game never waits on the file.
    void wait_idle();

    void set_user(const std::string& user_name) override { user_ = user_name; }
    void set_push_listener(std::function<void(const push_message&)> listener) override;

private:
    struct shared;
    void submit(operation op, nlohmann::json args, result_handler done, const write_options& opts) override;

    std::shared_ptr<shared> s_;
    std::string token_, user_;
    std::thread worker_;
};

}  // namespace cloud
