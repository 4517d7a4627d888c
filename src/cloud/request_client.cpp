/*
 * Turns each client call into an operation and a JSON object of named arguments, then passes both
 * to submit with the handler and the write options. No argument is checked and no result is
 * produced here; the outcome reaches the caller through the handler, which is moved along. The
 * argument names are a contract with whatever executes the request: a store reads them back by the
 * same spelling, so a name changed here must change there too.
 */
#include "cloud/request_client.hpp"

namespace cloud {

// All three arguments are sent as given; what becomes of the password is up to the store that
// executes the request.
void request_client::create_user(const std::string& name, const std::string& password, const std::string& email,
                                 result_handler done, write_options opts) {
    submit(operation::create_user, {{"name", name}, {"password", password}, {"email", email}}, std::move(done), opts);
}

void request_client::delete_user(const std::string& name, result_handler done, write_options opts) {
    submit(operation::delete_user, {{"name", name}}, std::move(done), opts);
}

void request_client::insert(const std::string& db, const std::string& collection, const nlohmann::json& doc,
                            result_handler done, write_options opts) {
    submit(operation::insert, {{"db", db}, {"collection", collection}, {"doc", doc}}, std::move(done), opts);
}

// The document is sent whole, as the replacement for the stored one, not as a list of changed
// fields.
void request_client::update_by_id(const std::string& db, const std::string& collection, const std::string& id,
                                  const nlohmann::json& doc, result_handler done, write_options opts) {
    submit(operation::update_by_id, {{"db", db}, {"collection", collection}, {"id", id}, {"doc", doc}}, std::move(done),
           opts);
}

// Differs from update_by_id in sending "key" in place of "id"; the executing store picks its
// lookup by the operation and reads the matching name.
void request_client::update_by_key(const std::string& db, const std::string& collection, const std::string& key_value,
                                   const nlohmann::json& doc, result_handler done, write_options opts) {
    submit(operation::update_by_key, {{"db", db}, {"collection", collection}, {"key", key_value}, {"doc", doc}},
           std::move(done), opts);
}

void request_client::delete_by_id(const std::string& db, const std::string& collection, const std::string& id,
                                  result_handler done, write_options opts) {
    submit(operation::delete_by_id, {{"db", db}, {"collection", collection}, {"id", id}}, std::move(done), opts);
}

void request_client::delete_by_key(const std::string& db, const std::string& collection, const std::string& key_value,
                                   result_handler done, write_options opts) {
    submit(operation::delete_by_key, {{"db", db}, {"collection", collection}, {"key", key_value}}, std::move(done),
           opts);
}

// The query and its options become JSON here, and the store parses them back. A read has no write
// options, so submit gets default ones.
void request_client::find(const std::string& db, const std::string& collection, const query& where,
                          const find_options& options, result_handler done) {
    submit(operation::find,
           {{"db", db}, {"collection", collection}, {"where", to_json(where)}, {"options", to_json(options)}},
           std::move(done), {});
}

// The user's name is sent as "user", while create_user and delete_user send theirs as "name".
void request_client::store_device_token(const std::string& user_name, const std::string& token,
                                        const std::string& device_type, result_handler done, write_options opts) {
    submit(operation::store_device_token, {{"user", user_name}, {"token", token}, {"device_type", device_type}},
           std::move(done), opts);
}

void request_client::send_push(const std::string& user_name, const std::string& text, result_handler done,
                               write_options opts) {
    submit(operation::send_push, {{"user", user_name}, {"text", text}}, std::move(done), opts);
}

}  // namespace cloud
