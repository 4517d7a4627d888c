#include "pg_cloud_store.hpp"

#include <cstdio>

#include "cloud/cloud_model.hpp"
#include "cloud/match_rules.hpp"
#include "cloud/secure_random.hpp"
#include "cloud/service_protocol.hpp"
#include "session_tokens.hpp"

namespace cloud_service {

namespace {

using cloud::failure_kind;
using cloud::operation;
using cloud::outcome;

// A retried write mostly comes within seconds, and the first answer of other writes is kept for a
// day. A match write may wait in a device's outbox for as long as the device is off: its answer
// is kept for as long as its user is.
constexpr std::int64_t reply_keep_ms = 24LL * 3600 * 1000;
// Messages nobody fetched are dropped after a month.
constexpr std::int64_t push_keep_ms = 30LL * 24 * 3600 * 1000;
constexpr std::int64_t push_window_ms = 60 * 1000;
// Rounds of one find that fill the places of rows left out.
constexpr int max_refills = 8;

constexpr const char* schema =
    "CREATE TABLE IF NOT EXISTS users (name text PRIMARY KEY, email text NOT NULL, secret_hash text NOT NULL,"
    " epoch text NOT NULL, created_at bigint NOT NULL);"
    "CREATE TABLE IF NOT EXISTS documents (seq bigserial PRIMARY KEY, id text NOT NULL UNIQUE,"
    " collection text NOT NULL, doc_key text, created_at bigint NOT NULL, body jsonb NOT NULL,"
    " body_text text NOT NULL);"
    "CREATE UNIQUE INDEX IF NOT EXISTS documents_by_key ON documents (collection, doc_key)"
    " WHERE doc_key IS NOT NULL;"
    "CREATE INDEX IF NOT EXISTS matches_by_first ON documents ((body -> 'player_1_id'), created_at, seq)"
    " WHERE collection = 'glimora_matches';"
    "CREATE INDEX IF NOT EXISTS matches_by_second ON documents ((body -> 'player_2_id'), created_at, seq)"
    " WHERE collection = 'glimora_matches';"
    "CREATE INDEX IF NOT EXISTS matches_waiting ON documents (created_at, seq)"
    " WHERE collection = 'glimora_matches' AND (body -> 'Esperando') = '\"true\"';"
    "CREATE INDEX IF NOT EXISTS progress_by_key ON documents ((body -> 'Key')) WHERE collection = 'glimora_levels';"
    "CREATE TABLE IF NOT EXISTS devices (token text PRIMARY KEY, user_name text NOT NULL,"
    " device_type text NOT NULL, created_at bigint NOT NULL);"
    "CREATE INDEX IF NOT EXISTS devices_by_user ON devices (user_name);"
    "CREATE TABLE IF NOT EXISTS pushes (seq bigserial PRIMARY KEY, user_name text NOT NULL, sender text NOT NULL,"
    " text text NOT NULL, created_at bigint NOT NULL);"
    "CREATE INDEX IF NOT EXISTS pushes_by_user ON pushes (user_name, seq);"
    "CREATE INDEX IF NOT EXISTS pushes_by_pair ON pushes (sender, user_name, created_at);"
    "CREATE INDEX IF NOT EXISTS pushes_by_time ON pushes (created_at);"
    "CREATE TABLE IF NOT EXISTS replies (caller text NOT NULL, key text NOT NULL, request text NOT NULL,"
    " answer text NOT NULL, created_at bigint NOT NULL, PRIMARY KEY (caller, key));"
    "CREATE INDEX IF NOT EXISTS replies_by_time ON replies (created_at);"
    "CREATE INDEX IF NOT EXISTS pushes_to_user ON pushes (user_name, created_at);"
    "CREATE INDEX IF NOT EXISTS pushes_by_sender ON pushes (sender, created_at);"
    "ALTER TABLE replies ADD COLUMN IF NOT EXISTS lasting boolean NOT NULL DEFAULT false;"
    // A deleted user's name is never made again: its matches and messages name it still.
    "CREATE TABLE IF NOT EXISTS retired_users (name text PRIMARY KEY, retired_at bigint NOT NULL);";

// Whether the first answer of `r` is kept for as long as its user is: the match writes, which a
// device's outbox sends again whenever it next signs in.
bool lasting_reply(const cloud::request& r) {
    return (r.op == operation::insert || r.op == operation::update_by_id) &&
           r.args.value("collection", std::string()) == cloud::matches_collection;
}

std::string dump(const nlohmann::json& j) {
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// JSONB holds no NUL character; the copy it queries holds every text escaped one to one
// (backslash doubled, NUL as backslash-0), and the exact text of the document is kept beside it.
std::string escaped(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    for (char c : s) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\0')
            out += "\\0";
        else
            out.push_back(c);
    }
    return out;
}

nlohmann::json queryable(const nlohmann::json& j) {
    if (j.is_string()) return escaped(j.get_ref<const std::string&>());
    if (j.is_array()) {
        nlohmann::json out = nlohmann::json::array();
        for (const auto& v : j) out.push_back(queryable(v));
        return out;
    }
    if (j.is_object()) {
        nlohmann::json out = nlohmann::json::object();
        for (auto it = j.begin(); it != j.end(); ++it) out[escaped(it.key())] = queryable(it.value());
        return out;
    }
    return j;
}

std::string as_jsonb(const nlohmann::json& j) {
    return dump(queryable(j));
}

outcome refused(std::string why) {
    return outcome::failed(failure_kind::refused, std::move(why));
}

bool plain_name(const std::string& s) {
    if (s.empty()) return false;
    for (char c : s)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) return false;
    return true;
}

// A field of the fixed lists, spelt into the statement as a literal: only a plain name is ever
// spelt, and a name the lists held that is not plain throws rather than reach the text.
std::string field_sql(const std::string& field) {
    if (!plain_name(field)) throw pg_error("42602", "a field name that is not plain");
    return "(body -> '" + field + "')";
}

void where_sql(const cloud::query& q, std::string& sql, std::vector<pg_param>& binds) {
    using kind = cloud::query::kind;
    auto param = [&](const nlohmann::json& v) {
        binds.emplace_back(as_jsonb(v));
        return "$" + std::to_string(binds.size()) + "::jsonb";
    };
    switch (q.test) {
        case kind::equals:
            sql += field_sql(q.field) + " = " + param(q.value);
            return;
        case kind::not_equals:
            sql += field_sql(q.field) + " IS DISTINCT FROM " + param(q.value);
            return;
        case kind::in_list:
            sql += field_sql(q.field) + " IN (SELECT jsonb_array_elements(" + param(q.value) + "))";
            return;
        case kind::all_of:
        case kind::any_of:
            sql += "(";
            for (std::size_t i = 0; i < q.parts.size(); ++i) {
                if (i) sql += q.test == kind::all_of ? " AND " : " OR ";
                where_sql(q.parts[i], sql, binds);
            }
            sql += q.parts.empty() ? (q.test == kind::all_of ? "TRUE)" : "FALSE)") : ")";
            return;
    }
}

bool valid_secret(const nlohmann::json& args) {
    auto it = args.find(cloud::service_protocol::secret_field);
    if (it == args.end() || !it->is_string() || it->get_ref<const std::string&>().size() != 64) return false;
    for (char c : it->get_ref<const std::string&>())
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

struct stored_row {
    std::string id;
    std::int64_t created_at = 0;
    std::optional<std::string> key;
    nlohmann::json body;
};

std::optional<stored_row> read_row(const pg_rows& rows) {
    if (rows.size() == 0) return std::nullopt;
    return stored_row{rows.text(0, 0), rows.number(0, 1),
                      rows.null(0, 2) ? std::nullopt : std::optional(rows.text(0, 2)),
                      nlohmann::json::parse(rows.text(0, 3), nullptr, false)};
}

std::optional<std::string> key_of(const std::string& collection, const nlohmann::json& doc) {
    if (!cloud::keyed_collection(collection)) return std::nullopt;
    return doc.at(cloud::player_fields::key).get<std::string>();
}

nlohmann::json answer_json(const store_answer& a) {
    auto j = cloud::to_json(a.result);
    if (a.push_sequence) j[cloud::service_protocol::push_sequence_field] = *a.push_sequence;
    return j;
}

constexpr const char* select_row = "SELECT id, created_at, doc_key, body_text FROM documents ";

}  // namespace

pg_cloud_store::pg_cloud_store(pg_pool& pool, std::function<std::int64_t()> now_ms, store_limits limits)
    : pool_(pool), now_ms_(std::move(now_ms)), limits_(limits) {}

void pg_cloud_store::create_schema() {
    auto c = pool_.take();
    pg_transaction t(*c);
    // Instances that start together make the tables one after the other.
    c->exec("SELECT pg_advisory_xact_lock(7164)");
    c->exec(schema);
    t.commit();
}

store_answer pg_cloud_store::execute(cloud::request r) {
    if (auto e = cloud::check_request(r)) return {outcome{false, {}, *e}, {}};
    if (r.op == operation::create_user && !valid_secret(r.args))
        return {outcome::failed(failure_kind::invalid_argument, "a new user needs a secret of 64 hexadecimal digits"),
                {}};
    if (r.caller.empty() && r.op != operation::create_user) return {refused("sign in first"), {}};
    try {
        auto c = pool_.take();
        if (!cloud::is_write(r.op)) return {find(*c, r), {}};
        pg_transaction t(*c);
        // Two copies of one retried write are put one after the other.
        c->exec("SELECT pg_advisory_xact_lock(hashtextextended($1, 0))", {r.caller + "\n" + r.idempotency_key});
        // The request is kept as a hash: a user's creation carries their secret.
        const std::string fingerprint = sha256_hex(std::string(cloud::operation_name(r.op)) + " " + dump(r.args));
        auto first = c->exec("SELECT request, answer FROM replies WHERE caller = $1 AND key = $2",
                             {r.caller, r.idempotency_key});
        if (first.size() > 0) {
            if (first.text(0, 0) != fingerprint)
                return {outcome::failed(failure_kind::invalid_argument, "the idempotency key belongs to another write"),
                        {}};
            const auto j = nlohmann::json::parse(first.text(0, 1), nullptr, false);
            if (auto o = cloud::outcome_from_json(j)) {
                store_answer a{*o, {}};
                if (j.contains(cloud::service_protocol::push_sequence_field))
                    a.push_sequence = j[cloud::service_protocol::push_sequence_field].get<std::int64_t>();
                return a;
            }
        }
        store_answer a = apply(*c, r);
        const std::int64_t t_now = now();
        c->exec(
            "INSERT INTO replies (caller, key, request, answer, created_at, lasting) VALUES ($1, $2, $3, $4, $5, $6)"
            " ON CONFLICT (caller, key) DO UPDATE SET request = $3, answer = $4, created_at = $5, lasting = $6",
            {r.caller, r.idempotency_key, fingerprint, dump(answer_json(a)), std::to_string(t_now),
             std::string(lasting_reply(r) ? "true" : "false")});
        c->exec("DELETE FROM replies WHERE created_at < $1 AND NOT lasting", {std::to_string(t_now - reply_keep_ms)});
        t.commit();
        return a;
    } catch (const pg_error& e) {
        if (e.unique_violation()) return {outcome::failed(failure_kind::conflict, "already there"), {}};
        if (e.sqlstate == "22021" || e.sqlstate == "22P05" || e.sqlstate == "54000")
            return {outcome::failed(failure_kind::invalid_argument, "a text the store cannot hold"), {}};
        std::fprintf(stderr, "wendrake-cloud: a %s call failed: %s\n", cloud::operation_name(r.op), e.what());
        return {outcome::failed(failure_kind::unavailable, "the cloud store failed"), {}};
    }
}

store_answer pg_cloud_store::apply(pg_connection& c, const cloud::request& r) {
    const auto& a = r.args;
    auto arg = [&](const char* name) { return a.at(name).get<std::string>(); };
    const std::string t_now = std::to_string(now());
    const std::string& caller = r.caller;
    switch (r.op) {
        case operation::create_user: {
            if (c.exec("SELECT 1 FROM retired_users WHERE name = $1", {arg("name")}).size() > 0)
                return {outcome::failed(failure_kind::conflict, "the user exists"), {}};
            auto made = c.exec(
                "INSERT INTO users (name, email, secret_hash, epoch, created_at) VALUES ($1, $2, $3, $4, $5)"
                " ON CONFLICT (name) DO NOTHING",
                {arg("name"), arg("email"), sha256_hex(arg(cloud::service_protocol::secret_field)),
                 cloud::random_hex(8), t_now});
            // The password is a throw-away value: the secret proves the user.
            if (made.changed() == 0) return {outcome::failed(failure_kind::conflict, "the user exists"), {}};
            return {outcome::success(), {}};
        }
        case operation::delete_user: {
            if (arg("name") != caller) return {refused("a player deletes only their own user"), {}};
            if (c.exec("DELETE FROM users WHERE name = $1", {caller}).changed() == 0)
                return {outcome::failed(failure_kind::not_found, "no such user"), {}};
            c.exec("DELETE FROM devices WHERE user_name = $1", {caller});
            c.exec("INSERT INTO retired_users (name, retired_at) VALUES ($1, $2) ON CONFLICT (name) DO NOTHING",
                   {caller, t_now});
            // Its answers go with it; this delete's own is written after this.
            c.exec("DELETE FROM replies WHERE caller = $1", {caller});
            return {outcome::success(), {}};
        }
        case operation::insert: {
            const std::string collection = arg("collection");
            const nlohmann::json& doc = a.at("doc");
            if (collection == cloud::matches_collection)
                if (auto e = cloud::check_match_insert(doc, caller)) return {outcome{false, {}, *e}, {}};
            const auto key = key_of(collection, doc);
            if (key && *key != caller) return {refused("a player writes only the documents of their own Key"), {}};
            if (key &&
                c.exec("SELECT 1 FROM documents WHERE collection = $1 AND doc_key = $2", {collection, *key}).size() > 0)
                return {outcome::failed(failure_kind::conflict, "a document with this Key exists"), {}};
            cloud::stored_document d{cloud::random_hex(12), now(), doc};
            c.exec(
                "INSERT INTO documents (id, collection, doc_key, created_at, body, body_text)"
                " VALUES ($1, $2, $3, $4, $5::jsonb, $6)",
                {d.id, collection, key, std::to_string(d.created_at_ms), as_jsonb(doc), dump(doc)});
            return {outcome::success({{std::move(d)}}), {}};
        }
        case operation::update_by_id:
        case operation::update_by_key: {
            const std::string collection = arg("collection");
            const bool by_id = r.op == operation::update_by_id;
            auto stored =
                read_row(c.exec(std::string(select_row) + (by_id ? "WHERE collection = $1 AND id = $2 FOR UPDATE"
                                                                 : "WHERE collection = $1 AND doc_key = $2 FOR UPDATE"),
                                {collection, arg(by_id ? "id" : "key")}));
            if (!stored)
                return {outcome::failed(failure_kind::not_found,
                                        by_id ? "no document has this id" : "no document has this Key"),
                        {}};
            nlohmann::json next = a.at("doc");
            if (collection == cloud::matches_collection) {
                if (cloud::check_document(collection, stored->body))
                    return {refused("the stored match is damaged"), {}};
                auto verdict = cloud::check_match_update(stored->body, next, caller);
                if (verdict.error) return {outcome{false, {}, *verdict.error}, {}};
                next = std::move(verdict.to_store);
            }
            const auto key = key_of(collection, next);
            // Moving a document to another key is the social-network switch, not an update.
            if (key && (*key != caller || stored->key != caller))
                return {refused("a player writes only the documents of their own Key"), {}};
            c.exec("UPDATE documents SET body = $1::jsonb, body_text = $2 WHERE id = $3",
                   {as_jsonb(next), dump(next), stored->id});
            return {outcome::success({{{stored->id, stored->created_at, std::move(next)}}}), {}};
        }
        case operation::delete_by_id: {
            const std::string collection = arg("collection");
            auto stored = read_row(c.exec(std::string(select_row) + "WHERE collection = $1 AND id = $2 FOR UPDATE",
                                          {collection, arg("id")}));
            if (!stored) return {outcome::failed(failure_kind::not_found, "no document has this id"), {}};
            if (collection == cloud::matches_collection) {
                if (cloud::check_document(collection, stored->body))
                    return {refused("the stored match is damaged"), {}};
                if (auto e = cloud::check_match_delete(stored->body, caller)) return {outcome{false, {}, *e}, {}};
            } else if (stored->key != caller) {
                return {refused("a player deletes only the documents of their own Key"), {}};
            }
            c.exec("DELETE FROM documents WHERE id = $1", {stored->id});
            return {outcome::success(), {}};
        }
        case operation::delete_by_key: {
            if (c.exec("SELECT 1 FROM documents WHERE collection = $1 AND doc_key = $2",
                       {arg("collection"), arg("key")})
                    .size() == 0)
                return {outcome::failed(failure_kind::not_found, "no document has this Key"), {}};
            if (arg("key") != caller) return {refused("a player deletes only the documents of their own Key"), {}};
            c.exec("DELETE FROM documents WHERE collection = $1 AND doc_key = $2", {arg("collection"), caller});
            return {outcome::success(), {}};
        }
        case operation::store_device_token: {
            if (arg("user") != caller) return {refused("a player registers devices only for themselves"), {}};
            auto last = c.exec("SELECT COALESCE(MAX(seq), 0) FROM pushes WHERE user_name = $1", {caller});
            c.exec(
                "INSERT INTO devices (token, user_name, device_type, created_at) VALUES ($1, $2, $3, $4)"
                " ON CONFLICT (token) DO UPDATE SET user_name = $2, device_type = $3, created_at = $4",
                {arg("token"), caller, arg("device_type"), t_now});
            return {outcome::success(), last.number(0, 0)};
        }
        case operation::send_push: {
            const std::string recipient = arg("user");
            if (auto e = may_push(c, caller, recipient)) return {outcome{false, {}, *e}, {}};
            c.exec("INSERT INTO pushes (user_name, sender, text, created_at) VALUES ($1, $2, $3, $4)",
                   {recipient, caller, arg("text"), t_now});
            // Every instance's waiting requests for the recipient wake when this commits.
            c.exec("SELECT pg_notify($1, $2)", {push_channel, recipient});
            c.exec("DELETE FROM pushes WHERE created_at < $1", {std::to_string(now() - push_keep_ms)});
            return {outcome::success(), {}};
        }
        case operation::find:
            break;
    }
    return {outcome::failed(failure_kind::invalid_argument, "no such call"), {}};
}

std::optional<cloud::cloud_error> pg_cloud_store::may_push(pg_connection& c, const std::string& sender,
                                                           const std::string& recipient) {
    const std::string s = as_jsonb(sender), to = as_jsonb(recipient);
    const bool opponent =
        c.exec(
             "SELECT 1 FROM documents WHERE collection = 'glimora_matches' AND"
             " (((body -> 'player_1_id') = $1::jsonb AND (body -> 'player_2_id') = $2::jsonb) OR"
             " ((body -> 'player_1_id') = $2::jsonb AND (body -> 'player_2_id') = $1::jsonb)) LIMIT 1",
             {s, to})
            .size() > 0;
    // The level-pass message goes to friends, who each have a level-progress document.
    const bool has_progress =
        opponent ||
        c.exec("SELECT 1 FROM documents WHERE collection = 'glimora_levels' AND doc_key = $1", {recipient}).size() > 0;
    if (!has_progress)
        return cloud::cloud_error{failure_kind::refused,
                                  "messages go to the other player of a match or to a player with level progress"};
    // The counts and this message's insert are one step for every other push of the same sender
    // or to the same recipient: each takes the two locks, in one order, before it counts.
    const std::string a = "push from\n" + sender, b = "push to\n" + recipient;
    for (const auto& name : {std::min(a, b), std::max(a, b)})
        c.exec("SELECT pg_advisory_xact_lock(hashtextextended($1, 0))", {name});
    const std::string since = std::to_string(now() - push_window_ms);
    if (c.exec("SELECT count(*) FROM pushes WHERE user_name = $1 AND created_at > $2", {recipient, since})
            .number(0, 0) >= limits_.pushes_per_minute)
        return cloud::cloud_error{failure_kind::refused, "too many messages to this player; try again later"};
    if (c.exec("SELECT count(*) FROM pushes WHERE sender = $1 AND created_at > $2", {sender, since}).number(0, 0) >=
        limits_.pushes_per_minute)
        return cloud::cloud_error{failure_kind::refused, "too many messages sent; try again later"};
    return std::nullopt;
}

outcome pg_cloud_store::find(pg_connection& c, const cloud::request& r) {
    const auto& a = r.args;
    const cloud::query where = *cloud::query_from_json(a.at("where"));
    const cloud::find_options o = *cloud::find_options_from_json(a.at("options"));
    std::vector<pg_param> binds{a.at("collection").get<std::string>()};
    std::string sql = std::string(select_row) + "WHERE collection = $1 AND ";
    where_sql(where, sql, binds);
    if (o.order_field.empty())
        sql += " ORDER BY seq";
    else
        sql += o.descending ? " ORDER BY created_at DESC, seq DESC" : " ORDER BY created_at, seq";
    sql += " LIMIT $" + std::to_string(binds.size() + 1) + " OFFSET $" + std::to_string(binds.size() + 2);
    cloud::answer found;
    // A row left out leaves its place to the next one, so that a page of one (the random
    // search) is not made empty by a bad row; a few rounds at most.
    std::int64_t offset = o.offset, want = o.limit;
    for (int round = 0; round < max_refills && want > 0; ++round) {
        const std::int64_t asked = want;
        auto page = binds;
        page.emplace_back(std::to_string(want));
        page.emplace_back(std::to_string(offset));
        auto rows = c.exec(sql, page);
        for (int i = 0; i < rows.size(); ++i) {
            auto body = nlohmann::json::parse(rows.text(i, 3), nullptr, false);
            // Stored before documents were held to a depth: left out, since every reader recurses.
            if (body.is_object() && cloud::nested_within(body, cloud::max_document_depth)) {
                found.documents.push_back({rows.text(i, 0), rows.number(i, 1), std::move(body)});
                --want;
            }
        }
        if (rows.size() < asked) break;
        offset += rows.size();
    }
    if (found.documents.empty()) return outcome::failed(failure_kind::not_found, "no document matches the query");
    return outcome::success(std::move(found));
}

std::variant<std::string, cloud::cloud_error> pg_cloud_store::check_secret(const std::string& user,
                                                                           const std::string& secret) {
    try {
        auto c = pool_.take();
        auto rows = c->exec("SELECT secret_hash, epoch FROM users WHERE name = $1", {user});
        if (rows.size() == 0) return cloud::cloud_error{failure_kind::not_found, "no such user"};
        if (!same_secret(rows.text(0, 0), sha256_hex(secret)))
            return cloud::cloud_error{failure_kind::refused, "the secret is not this user's"};
        return rows.text(0, 1);
    } catch (const pg_error& e) {
        if (e.sqlstate == "22021" || e.sqlstate == "22P05")
            return cloud::cloud_error{failure_kind::invalid_argument, "a text the store cannot hold"};
        std::fprintf(stderr, "wendrake-cloud: a sign-in failed: %s\n", e.what());
        return cloud::cloud_error{failure_kind::unavailable, "the cloud store failed"};
    }
}

bool pg_cloud_store::session_alive(const std::string& user, const std::string& epoch) {
    auto c = pool_.take();
    return c->exec("SELECT 1 FROM users WHERE name = $1 AND epoch = $2", {user, epoch}).size() > 0;
}

cloud::outcome pg_cloud_store::switch_user(const std::string& caller, const std::string& key,
                                           const std::string& new_user, const std::string& new_secret) {
    // The same check as a user's creation makes of its name.
    if (auto e = cloud::check_user_name(new_user)) return outcome{false, {}, *e};
    if (!valid_secret({{cloud::service_protocol::secret_field, new_secret}}))
        return outcome::failed(failure_kind::invalid_argument, "the new user needs a secret of 64 hexadecimal digits");
    if (key.empty() || key.size() > cloud::caps::idempotency_key)
        return outcome::failed(failure_kind::invalid_argument, "a write needs an idempotency key");
    if (new_user == caller) return outcome::success();
    try {
        auto c = pool_.take();
        pg_transaction t(*c);
        c->exec("SELECT pg_advisory_xact_lock(hashtextextended($1, 0))", {caller + "\n" + key});
        const std::string fingerprint = sha256_hex("switch_user " + new_user + " " + new_secret);
        auto first = c->exec("SELECT request, answer FROM replies WHERE caller = $1 AND key = $2", {caller, key});
        if (first.size() > 0) {
            if (first.text(0, 0) != fingerprint)
                return outcome::failed(failure_kind::invalid_argument, "the idempotency key belongs to another write");
            if (auto o = cloud::outcome_from_json(nlohmann::json::parse(first.text(0, 1), nullptr, false))) return *o;
        }
        const std::string t_now = std::to_string(now());
        auto run = [&]() -> outcome {
            auto existing = c->exec("SELECT secret_hash FROM users WHERE name = $1 FOR UPDATE", {new_user});
            if (existing.size() == 0 && c->exec("SELECT 1 FROM retired_users WHERE name = $1", {new_user}).size() > 0)
                return refused("this user name was deleted and is not made again");
            if (existing.size() > 0) {
                // A social id belongs to the first device that claimed it.
                if (!same_secret(existing.text(0, 0), sha256_hex(new_secret)))
                    return refused("this social-network id belongs to another device");
            } else {
                auto email = c->exec("SELECT email FROM users WHERE name = $1", {caller});
                c->exec("INSERT INTO users (name, email, secret_hash, epoch, created_at) VALUES ($1, $2, $3, $4, $5)",
                        {new_user, email.size() ? email.text(0, 0) : std::string(), sha256_hex(new_secret),
                         cloud::random_hex(8), t_now});
            }
            c->exec("UPDATE devices SET user_name = $2 WHERE user_name = $1", {caller, new_user});
            for (const char* coll : {cloud::players_collection, cloud::levels_collection}) {
                const std::string collection = coll;
                auto old_doc =
                    read_row(c->exec(std::string(select_row) + "WHERE collection = $1 AND doc_key = $2 FOR UPDATE",
                                     {collection, caller}));
                if (!old_doc) continue;
                const bool taken =
                    c->exec("SELECT 1 FROM documents WHERE collection = $1 AND doc_key = $2", {collection, new_user})
                        .size() > 0;
                if (taken) {
                    // The new key keeps its own document; the old one goes.
                    c->exec("DELETE FROM documents WHERE id = $1", {old_doc->id});
                    continue;
                }
                nlohmann::json moved = old_doc->body;
                moved[cloud::player_fields::key] = new_user;
                c->exec("UPDATE documents SET doc_key = $2, body = $3::jsonb, body_text = $4 WHERE id = $1",
                        {old_doc->id, new_user, as_jsonb(moved), dump(moved)});
            }
            return outcome::success();
        };
        outcome o = run();
        c->exec("INSERT INTO replies (caller, key, request, answer, created_at) VALUES ($1, $2, $3, $4, $5)",
                {caller, key, fingerprint, dump(cloud::to_json(o)), t_now});
        t.commit();
        return o;
    } catch (const pg_error& e) {
        if (e.sqlstate == "22021" || e.sqlstate == "22P05")
            return outcome::failed(failure_kind::invalid_argument, "a text the store cannot hold");
        std::fprintf(stderr, "wendrake-cloud: a switch failed: %s\n", e.what());
        return outcome::failed(failure_kind::unavailable, "the cloud store failed");
    }
}

std::vector<cloud::push_message> pg_cloud_store::pushes_after(const std::string& user, std::int64_t after, int limit) {
    auto c = pool_.take();
    auto rows =
        c->exec("SELECT seq, text, created_at FROM pushes WHERE user_name = $1 AND seq > $2 ORDER BY seq LIMIT $3",
                {user, std::to_string(after), std::to_string(limit)});
    std::vector<cloud::push_message> out;
    for (int i = 0; i < rows.size(); ++i) out.push_back({rows.number(i, 0), user, rows.text(i, 1), rows.number(i, 2)});
    return out;
}

std::int64_t pg_cloud_store::last_push_sequence(const std::string& user) {
    auto c = pool_.take();
    return c->exec("SELECT COALESCE(MAX(seq), 0) FROM pushes WHERE user_name = $1", {user}).number(0, 0);
}

}  // namespace cloud_service
