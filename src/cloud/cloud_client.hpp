#pragma once
// The cloud client the challenges talk to: user accounts, JSON documents in collections with
// queries, device tokens and push messages. Every call takes a result handler with a success and
// a failure branch, and its answer always arrives later, on the game thread, never inside the
// call. The client holds no secret that lets it write another player's data: the store checks
// every match write against the stored document and the user the client acts for.
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cloud/cloud_query.hpp"
#include "cloud/cloud_result.hpp"

namespace cloud {

struct stored_document {
    std::string id;                  // chosen by the store at insert
    std::int64_t created_at_ms = 0;  // kept by the store as "_$createdAt"
    nlohmann::json body;             // the document as stored, without either of them
};

// A find answers its documents in order; an insert or update the one document as stored; other
// calls nothing.
struct answer {
    std::vector<stored_document> documents;
};

struct result_handler {
    std::function<void(const answer&)> on_success;
    std::function<void(const cloud_error&)> on_failure;
};

// Every write carries an idempotency key; a write retried with the key of an earlier one gets
// that first answer back and changes nothing. Empty: the client draws a fresh key.
struct write_options {
    std::string idempotency_key;
};

struct push_message {
    std::int64_t sequence = 0;  // grows with every message the store keeps
    std::string user;           // the recipient
    std::string text;
    std::int64_t sent_at_ms = 0;
};

class cloud_client {
public:
    virtual ~cloud_client() = default;

    // The user whose calls these are, as the store checks them ("" until a player signs in).
    virtual void set_user(const std::string& user_name) = 0;

    // --- user service
    virtual void create_user(const std::string& name, const std::string& password, const std::string& email,
                             result_handler done, write_options opts = {}) = 0;
    virtual void delete_user(const std::string& name, result_handler done, write_options opts = {}) = 0;

    // --- storage service
    virtual void insert(const std::string& db, const std::string& collection, const nlohmann::json& doc,
                        result_handler done, write_options opts = {}) = 0;
    virtual void update_by_id(const std::string& db, const std::string& collection, const std::string& id,
                              const nlohmann::json& doc, result_handler done, write_options opts = {}) = 0;
    // Replaces the document whose `Key` is `key_value` (players and level progress).
    virtual void update_by_key(const std::string& db, const std::string& collection, const std::string& key_value,
                               const nlohmann::json& doc, result_handler done, write_options opts = {}) = 0;
    virtual void delete_by_id(const std::string& db, const std::string& collection, const std::string& id,
                              result_handler done, write_options opts = {}) = 0;
    virtual void delete_by_key(const std::string& db, const std::string& collection, const std::string& key_value,
                               result_handler done, write_options opts = {}) = 0;
    // A find that matches nothing answers through the failure branch with not_found.
    virtual void find(const std::string& db, const std::string& collection, const query& where,
                      const find_options& options, result_handler done) = 0;

    // --- push service
    virtual void store_device_token(const std::string& user_name, const std::string& token,
                                    const std::string& device_type, result_handler done, write_options opts = {}) = 0;
    virtual void send_push(const std::string& user_name, const std::string& text, result_handler done,
                           write_options opts = {}) = 0;
    // Called on the game thread for each message to the user of this run's registered device.
    virtual void set_push_listener(std::function<void(const push_message&)> listener) = 0;

    // --- the social-network switch, where the store makes it one step
    // This device's user becomes `new_user`: the store moves the device token and the player
    // documents to the new key. False, and `done` is never called, where the store has no such
    // step and the caller moves them with the calls above.
    virtual bool switch_user(const std::string& new_user, result_handler done, const write_options& opts = {}) {
        (void)new_user, (void)done, (void)opts;
        return false;
    }
};

}  // namespace cloud
