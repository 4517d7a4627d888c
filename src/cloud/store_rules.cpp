#include "cloud/store_rules.hpp"

#include <algorithm>

#include "cloud/cloud_model.hpp"
#include "cloud/match_rules.hpp"
#include "cloud/secure_random.hpp"
#include "cloud/service_protocol.hpp"

namespace cloud {

namespace {

// A retried write mostly comes within seconds, and the first answer of other writes is kept for a
// day. A match write may wait in a device's outbox for as long as the device is off: its answer
// is kept for as long as its user is.
constexpr std::int64_t reply_keep_ms = 24LL * 3600 * 1000;
// Messages nobody fetched are dropped after a month.
constexpr std::int64_t push_keep_ms = 30LL * 24 * 3600 * 1000;
constexpr std::int64_t push_window_ms = 60 * 1000;
// Rounds of one find that fill the places of rows left out.
constexpr int max_refills = 8;

outcome refused(std::string why) {
    return outcome::failed(failure_kind::refused, std::move(why));
}

store_answer failed(cloud_error e) {
    return {outcome::failed(std::move(e)), {}};
}

store_answer done(outcome o = outcome::success()) {
    return {std::move(o), {}};
}

// Whether the first answer of `r` is kept for as long as its user is: the match writes, which a
// device's outbox sends again whenever it next signs in.
bool lasting_reply(const request& r) {
    return (r.op == operation::insert || r.op == operation::update_by_id) &&
           r.args.value("collection", std::string()) == matches_collection;
}

outcome find(store_storage& s, const request& r) {
    const auto& a = r.args;
    const query where = *query_from_json(a.at("where"));
    const find_options o = *find_options_from_json(a.at("options"));
    const std::string collection = a.at("collection").get<std::string>();
    answer found;
    // A row left out leaves its place to the next one, so that a page of one (the random
    // search) is not made empty by a bad row; a few rounds at most.
    std::int64_t offset = o.offset, want = o.limit;
    for (int round = 0; round < max_refills && want > 0; ++round) {
        const std::int64_t asked = want;
        auto rows = s.page(collection, where, o, want, offset);
        for (auto& row : rows) {
            if (readable_document(row.body)) {
                found.documents.push_back({std::move(row.id), row.created_at, std::move(row.body)});
                --want;
            } else {
                s.left_out(row.id);
            }
        }
        const auto fetched = static_cast<std::int64_t>(rows.size());
        if (fetched < asked) break;
        offset += fetched;
    }
    s.after_find(collection);
    if (found.documents.empty()) return outcome::failed(failure_kind::not_found, "no document matches the query");
    return outcome::success(std::move(found));
}

// Who may send a message, and how many: to the other player of a match or to a friend, within
// the form's limit per minute.
failure may_push(store_storage& s, int per_minute, const std::string& sender, const std::string& recipient,
                 std::int64_t now) {
    // The level-pass message goes to friends, who each have a level-progress document.
    const bool may_reach = s.play_together(sender, recipient) || s.key_taken(levels_collection, recipient);
    if (!may_reach)
        return error_of(failure_kind::refused,
                        "messages go to the other player of a match or to a player with level progress");
    // The counts and this message's insert are one step for every other push of the same sender
    // or to the same recipient: each takes the two locks, in one order, before it counts.
    const std::string a = "push from\n" + sender, b = "push to\n" + recipient;
    for (const auto& name : {std::min(a, b), std::max(a, b)}) s.lock(name);
    const std::int64_t since = now - push_window_ms;
    if (s.pushes_to_since(recipient, since) >= per_minute)
        return error_of(failure_kind::refused, "too many messages to this player; try again later");
    if (s.pushes_from_since(sender, since) >= per_minute)
        return error_of(failure_kind::refused, "too many messages sent; try again later");
    return std::nullopt;
}

store_answer apply(store_storage& s, const request& r) {
    const auto& a = r.args;
    auto arg = [&](const char* name) { return a.at(name).get<std::string>(); };
    const std::int64_t t_now = s.now();
    const std::string& caller = r.caller;
    const bool proven = s.callers_proven();
    switch (r.op) {
        case operation::create_user: {
            if (s.user_retired(arg("name"))) return done(outcome::failed(failure_kind::conflict, "the user exists"));
            if (!s.add_user(arg("name"), arg("email"), a, t_now))
                return done(outcome::failed(failure_kind::conflict, "the user exists"));
            return done();
        }
        case operation::delete_user: {
            const std::string name = arg("name");
            if (proven && name != caller) return done(refused("a player deletes only their own user"));
            if (!s.remove_user(name)) return done(outcome::failed(failure_kind::not_found, "no such user"));
            s.remove_devices_of(name);
            s.retire_user(name, t_now);
            // Its answers go with it; this delete's own is written after this.
            s.remove_replies_of(name);
            return done();
        }
        case operation::insert: {
            const std::string collection = arg("collection");
            const nlohmann::json& doc = a.at("doc");
            if (collection == matches_collection)
                if (auto e = check_match_insert(doc, caller)) return failed(*e);
            const auto key = key_of(collection, doc);
            if (proven && key && *key != caller)
                return done(refused("a player writes only the documents of their own Key"));
            if (key && s.key_taken(collection, *key))
                return done(outcome::failed(failure_kind::conflict, "a document with this Key exists"));
            stored_document d{random_hex(12), t_now, doc};
            s.insert(collection, d, key);
            return done(outcome::success({{std::move(d)}}));
        }
        case operation::update_by_id:
        case operation::update_by_key: {
            const std::string collection = arg("collection");
            const bool by_id = r.op == operation::update_by_id;
            auto stored = by_id ? s.find_by_id(collection, arg("id")) : s.find_by_key(collection, arg("key"));
            if (!stored)
                return done(outcome::failed(failure_kind::not_found,
                                            by_id ? "no document has this id" : "no document has this Key"));
            nlohmann::json next = a.at("doc");
            if (collection == matches_collection) {
                if (check_document(collection, stored->body)) return done(refused("the stored match is damaged"));
                auto verdict = check_match_update(stored->body, next, caller);
                if (verdict.error) return failed(*verdict.error);
                next = std::move(verdict.to_store);
            }
            const auto key = key_of(collection, next);
            // Moving a document to another key is the social-network switch, not an update.
            if (proven && key && (*key != caller || stored->key != caller))
                return done(refused("a player writes only the documents of their own Key"));
            if (key && key != stored->key && s.key_taken(collection, *key))
                return done(outcome::failed(failure_kind::conflict, "a document with this Key exists"));
            s.update(stored->id, next, key);
            return done(outcome::success({{{stored->id, stored->created_at, std::move(next)}}}));
        }
        case operation::delete_by_id: {
            const std::string collection = arg("collection");
            auto stored = s.find_by_id(collection, arg("id"));
            if (!stored) return done(outcome::failed(failure_kind::not_found, "no document has this id"));
            if (collection == matches_collection) {
                if (check_document(collection, stored->body)) return done(refused("the stored match is damaged"));
                if (auto e = check_match_delete(stored->body, caller)) return failed(*e);
            } else if (proven && stored->key != caller) {
                return done(refused("a player deletes only the documents of their own Key"));
            }
            s.remove_by_id(stored->id);
            return done();
        }
        case operation::delete_by_key: {
            const std::string collection = arg("collection"), key = arg("key");
            if (!s.key_taken(collection, key))
                return done(outcome::failed(failure_kind::not_found, "no document has this Key"));
            if (proven && key != caller) return done(refused("a player deletes only the documents of their own Key"));
            s.remove_by_key(collection, key);
            return done();
        }
        case operation::store_device_token: {
            const std::string user = arg("user");
            if (proven && user != caller) return done(refused("a player registers devices only for themselves"));
            return {outcome::success(), s.add_device(arg("token"), user, arg("device_type"), t_now)};
        }
        case operation::send_push: {
            const std::string recipient = arg("user");
            if (auto per_minute = s.pushes_per_minute())
                if (auto e = may_push(s, *per_minute, caller, recipient, t_now)) return failed(*e);
            s.add_push(recipient, caller, arg("text"), t_now);
            s.remove_pushes_before(t_now - push_keep_ms);
            return done();
        }
        case operation::find:
            break;
    }
    return done(outcome::failed(failure_kind::invalid_argument, "no such call"));
}

}  // namespace

std::string stored_text(const nlohmann::json& j) {
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<std::string> key_of(const std::string& collection, const nlohmann::json& doc) {
    if (!keyed_collection(collection)) return std::nullopt;
    return doc.at(player_fields::key).get<std::string>();
}

bool readable_document(const nlohmann::json& body) {
    return body.is_object() && nested_within(body, max_document_depth);
}

bool valid_secret(const std::string& secret) {
    return secret.size() == 64 && std::all_of(secret.begin(), secret.end(),
                                              [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

bool valid_secret(const nlohmann::json& args) {
    auto it = args.find(service_protocol::secret_field);
    return it != args.end() && it->is_string() && valid_secret(it->get_ref<const std::string&>());
}

nlohmann::json answer_json(const store_answer& a) {
    auto j = to_json(a.result);
    if (a.push_sequence) j[service_protocol::push_sequence_field] = *a.push_sequence;
    return j;
}

store_answer execute(store_storage& s, request r) {
    if (auto e = check_request(r)) return failed(*e);
    if (s.callers_proven()) {
        if (r.op == operation::create_user && !valid_secret(r.args))
            return done(
                outcome::failed(failure_kind::invalid_argument, "a new user needs a secret of 64 hexadecimal digits"));
        if (r.caller.empty() && r.op != operation::create_user) return done(refused("sign in first"));
    }
    if (!is_write(r.op)) return s.transact(r, [&] { return done(find(s, r)); });
    return s.transact(r, [&]() -> store_answer {
        // Two copies of one retried write are put one after the other.
        s.lock(r.caller + "\n" + r.idempotency_key);
        const std::string fingerprint = s.fingerprint(std::string(operation_name(r.op)) + " " + stored_text(r.args));
        if (auto first = s.reply(r.caller, r.idempotency_key)) {
            if (first->request != fingerprint)
                return done(
                    outcome::failed(failure_kind::invalid_argument, "the idempotency key belongs to another write"));
            const auto j = nlohmann::json::parse(first->answer, nullptr, false);
            if (auto o = outcome_from_json(j)) {
                store_answer kept{*o, {}};
                if (j.contains(service_protocol::push_sequence_field))
                    kept.push_sequence = j[service_protocol::push_sequence_field].get<std::int64_t>();
                return kept;
            }
        }
        store_answer a = apply(s, r);
        const std::int64_t t_now = s.now();
        s.keep_reply(r.caller, r.idempotency_key, {fingerprint, stored_text(answer_json(a))}, t_now, lasting_reply(r));
        s.remove_replies_before(t_now - reply_keep_ms);
        return a;
    });
}

}  // namespace cloud
