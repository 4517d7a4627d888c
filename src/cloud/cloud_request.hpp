#pragma once
// One call of the cloud client as data: what every form of the store executes, checks and keeps
// for replay. The checks that a call fails at once (blank names, ids, keys, tokens and texts,
// unknown collections, fields and operators, oversized values) are here, so every form makes
// the same ones before a request leaves and again where it is executed.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "cloud/cloud_client.hpp"

namespace cloud {

enum class operation {
    create_user,
    delete_user,
    insert,
    update_by_id,
    update_by_key,
    delete_by_id,
    delete_by_key,
    find,
    store_device_token,
    send_push,
};

const char* operation_name(operation op);
bool is_write(operation op);

struct request {
    operation op = operation::find;
    std::string caller;           // the user the client acts for
    std::string idempotency_key;  // writes only
    // Named arguments: name, password, email, db, collection, doc, id, key, where, options, user,
    // token, device_type, text.
    nlohmann::json args = nlohmann::json::object();
};

struct outcome {
    bool ok = false;
    answer result;
    cloud_error error;

    static outcome success(answer a = {}) { return {true, std::move(a), {}}; }
    static outcome failed(failure_kind k, std::string message) { return {false, {}, {k, std::move(message)}}; }
    static outcome failed(cloud_error e) { return {false, {}, std::move(e)}; }
};

nlohmann::json to_json(const outcome& o);
std::optional<outcome> outcome_from_json(const nlohmann::json& j);

// The check a user's creation makes of its name: not blank, within its cap.
failure check_user_name(const std::string& name);

// Checks the arguments of `r` and cuts over-long membership lists; the failure, or nothing.
failure check_request(request& r);

// Hands an outcome to a handler, each branch only when it is set.
void answer_with(const result_handler& h, const outcome& o);

}  // namespace cloud
