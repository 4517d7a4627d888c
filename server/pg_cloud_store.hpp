#pragma once
// The cloud store kept in PostgreSQL: documents as JSONB under their collection, users with the
// hash of their secret, device tokens, a durable queue of push messages per user and the first
// answer of every write by its idempotency key. Every call runs the same checks and match rules
// as the embedded store, plus the access rules of a service that many strangers reach: the
// caller is proven by a session, not named by the client. Each call is one transaction, so
// any number of service instances can share one database.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "cloud/cloud_request.hpp"
#include "cloud/store_rules.hpp"
#include "pg_connection.hpp"

namespace cloud_service {

struct store_limits {
    int pushes_per_minute = 10;  // from one sender to one recipient
};

using cloud::store_answer;

class pg_cloud_store {
public:
    pg_cloud_store(pg_pool& pool, std::function<std::int64_t()> now_ms, store_limits limits = {});

    // Makes the tables and indexes that are missing; safe while other instances run.
    cloud::failure create_schema();

    // Checks and executes one call of `r.caller`, who has proven who they are ("" for nobody,
    // who may only create a user). A create_user names the new user's secret in its arguments.
    store_answer execute(cloud::request r);

    // The proof of a sign-in: the user's epoch when `secret` is theirs; not_found for no such
    // user, refused for a wrong secret.
    cloud::result<std::string> check_secret(const std::string& user, const std::string& secret);
    // Whether a user of that name and epoch still exists.
    cloud::result<bool> session_alive(const std::string& user, const std::string& epoch);

    // The social-network switch, in one transaction: `caller` becomes `new_user` (created with
    // `new_secret`, or proven by it when it exists), with the device tokens and the player and
    // level-progress documents moved to the new key.
    cloud::outcome switch_user(const std::string& caller, const std::string& key, const std::string& new_user,
                               const std::string& new_secret);

    // Messages to `user` after `after`, oldest first, at most `limit`.
    cloud::result<std::vector<cloud::push_message>> pushes_after(const std::string& user, std::int64_t after,
                                                                 int limit = 100);
    cloud::result<std::int64_t> last_push_sequence(const std::string& user);

    // The channel every stored message is announced on, its payload the recipient.
    static constexpr const char* push_channel = "wendrake_push";

private:
    class storage;
    std::int64_t now() const { return now_ms_(); }

    pg_pool& pool_;
    std::function<std::int64_t()> now_ms_;
    store_limits limits_;
};

}  // namespace cloud_service
