#pragma once
// The rules of every store call, in the order they are checked, written once for every form of
// the store. A form gives them its storage: rows found, inserted, updated and deleted by id or by
// key inside one transaction, the users, devices, messages and kept answers beside them, and what
// the form is (whether its callers are proven by a session, whether messages are counted). The
// embedded file and the networked database then differ only in how they keep what the rules
// decide, never in what they decide.
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "cloud/cloud_request.hpp"

namespace cloud {

// A stored document as a form reads it back: its key where its collection has them, and its body
// as parsed (a discarded value when the stored text is not JSON).
struct stored_row {
    std::string id;
    std::int64_t created_at = 0;
    std::optional<std::string> key;
    nlohmann::json body;
};

// An outcome and, for a device registration where the form keeps each user's messages for their
// devices to fetch, the sequence of the newest message to its user before it, after which that
// device's messages begin.
struct store_answer {
    outcome result;
    std::optional<std::int64_t> push_sequence;
};

// The first answer of a write, kept by its caller and idempotency key.
struct kept_reply {
    std::string request;  // the write's fingerprint
    std::string answer;   // the answer's JSON text
};

// What one form of the store provides to the rules during one call. Every member but `transact`
// runs inside the transaction `transact` opened.
class store_storage {
public:
    virtual ~store_storage() = default;

    // --- what the form is
    // Whether the caller is proven (by a session) rather than named by the client: the rules of
    // whose user, documents and devices a caller may touch apply only then.
    virtual bool callers_proven() const = 0;
    // The most messages one sender sends, or one recipient gets, in a minute; none for no limit.
    virtual std::optional<int> pushes_per_minute() const = 0;
    virtual std::int64_t now() = 0;

    // Runs `body` as one transaction (a write's one after the other with every other write of
    // the store) and keeps what it wrote. The form's own failures (a store it cannot reach, a text
    // it cannot hold) become the answer instead, and nothing of the call is kept.
    virtual store_answer transact(const request& r, const std::function<store_answer()>& body) = 0;
    // Puts this transaction after every other that took the same name, until it ends.
    virtual void lock(const std::string& name) = 0;

    // --- documents
    // The document of that id or key in `collection`, held for this transaction.
    virtual std::optional<stored_row> find_by_id(const std::string& collection, const std::string& id) = 0;
    virtual std::optional<stored_row> find_by_key(const std::string& collection, const std::string& key) = 0;
    virtual bool key_taken(const std::string& collection, const std::string& key) = 0;
    virtual void insert(const std::string& collection, const stored_document& d,
                        const std::optional<std::string>& key) = 0;
    virtual void update(const std::string& id, const nlohmann::json& body, const std::optional<std::string>& key) = 0;
    virtual void remove_by_id(const std::string& id) = 0;
    virtual void remove_by_key(const std::string& collection, const std::string& key) = 0;
    // One page of a find: at most `limit` rows from `offset`, as they are stored.
    virtual std::vector<stored_row> page(const std::string& collection, const query& where, const find_options& o,
                                         std::int64_t limit, std::int64_t offset) = 0;
    // A row a find left out because nobody can read it; after the find, the rest of its collection
    // that the query could not look into.
    virtual void left_out(const std::string& id) { (void)id; }
    virtual void after_find(const std::string& collection) { (void)collection; }

    // --- users
    virtual bool user_retired(const std::string& name) = 0;
    // False when a user of that name exists. `args` are the creation's own arguments.
    virtual bool add_user(const std::string& name, const std::string& email, const nlohmann::json& args,
                          std::int64_t now) = 0;
    // False when there is no such user.
    virtual bool remove_user(const std::string& name) = 0;
    virtual void retire_user(const std::string& name, std::int64_t now) = 0;
    virtual void remove_devices_of(const std::string& user) = 0;
    virtual void remove_replies_of(const std::string& caller) = 0;

    // --- devices and messages
    // Registers a device; the sequence of the newest message to `user` where the form keeps one.
    virtual std::optional<std::int64_t> add_device(const std::string& token, const std::string& user,
                                                   const std::string& device_type, std::int64_t now) = 0;
    // Whether a match has these two as its players, either way round.
    virtual bool play_together(const std::string& a, const std::string& b) = 0;
    virtual std::int64_t pushes_to_since(const std::string& recipient, std::int64_t since) = 0;
    virtual std::int64_t pushes_from_since(const std::string& sender, std::int64_t since) = 0;
    virtual void add_push(const std::string& recipient, const std::string& sender, const std::string& text,
                          std::int64_t now) = 0;
    virtual void remove_pushes_before(std::int64_t t) = 0;

    // --- kept answers
    // What a write's fingerprint is kept as.
    virtual std::string fingerprint(const std::string& call) { return call; }
    virtual std::optional<kept_reply> reply(const std::string& caller, const std::string& key) = 0;
    // `lasting`: kept for as long as its user is, not dropped with the old ones.
    virtual void keep_reply(const std::string& caller, const std::string& key, const kept_reply& reply,
                            std::int64_t now, bool lasting) = 0;
    virtual void remove_replies_before(std::int64_t t) = 0;
};

// Checks and executes one call of `r.caller` over `s`; a write with the idempotency key of an
// earlier write of the same caller answers that write's answer and changes nothing.
store_answer execute(store_storage& s, request r);

// Whether a creation's arguments carry a secret of 64 hexadecimal digits.
bool valid_secret(const std::string& secret);
bool valid_secret(const nlohmann::json& args);

// The JSON text a store keeps of a value, with any invalid UTF-8 replaced.
std::string stored_text(const nlohmann::json& j);

// The key of a document of a keyed collection; nothing for other collections.
std::optional<std::string> key_of(const std::string& collection, const nlohmann::json& doc);

// Whether a stored body is a document anyone may read: an object within the depth bound (the
// game and the checks walk documents recursively). Any other is left out of answers.
bool readable_document(const nlohmann::json& body);

// The JSON of an answer as it is kept and sent: its outcome and any message sequence.
nlohmann::json answer_json(const store_answer& a);

}  // namespace cloud
