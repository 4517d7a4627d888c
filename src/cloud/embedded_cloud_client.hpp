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

namespace cloud {

class embedded_cloud_client : public cloud_client {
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
    void create_user(const std::string& name, const std::string& password, const std::string& email,
                     result_handler done, write_options opts = {}) override;
    void delete_user(const std::string& name, result_handler done, write_options opts = {}) override;
    void insert(const std::string& db, const std::string& collection, const nlohmann::json& doc, result_handler done,
                write_options opts = {}) override;
    void update_by_id(const std::string& db, const std::string& collection, const std::string& id,
                      const nlohmann::json& doc, result_handler done, write_options opts = {}) override;
    void update_by_key(const std::string& db, const std::string& collection, const std::string& key_value,
                       const nlohmann::json& doc, result_handler done, write_options opts = {}) override;
    void delete_by_id(const std::string& db, const std::string& collection, const std::string& id, result_handler done,
                      write_options opts = {}) override;
    void delete_by_key(const std::string& db, const std::string& collection, const std::string& key_value,
                       result_handler done, write_options opts = {}) override;
    void find(const std::string& db, const std::string& collection, const query& where, const find_options& options,
              result_handler done) override;
    void store_device_token(const std::string& user_name, const std::string& token, const std::string& device_type,
                            result_handler done, write_options opts = {}) override;
    void send_push(const std::string& user_name, const std::string& text, result_handler done,
                   write_options opts = {}) override;
    void set_push_listener(std::function<void(const push_message&)> listener) override;

private:
    struct shared;
    void submit(operation op, nlohmann::json args, result_handler done, const write_options& opts);

    std::shared_ptr<shared> s_;
    std::string token_, user_;
    std::thread worker_;
};

}  // namespace cloud
