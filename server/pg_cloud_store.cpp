/*
 * Keeps the service's users, documents, devices, messages and remembered replies in PostgreSQL. A
 * general request enters through execute, which builds a storage object for that one call; the
 * shared rules in cloud::execute then call back into it, while transact supplies the pooled
 * connection and, for a write, the transaction around those callbacks. Schema creation, sign-in,
 * session checks, switching users and message polls bypass those rules and take a connection of
 * their own. A document is stored twice, as escaped jsonb that conditions compare and as exact
 * text that rows are read back from, so a write must change both together. Database errors are
 * caught here and become outcomes or results.
 */
#include "pg_cloud_store.hpp"

#include <cstdio>

#include "cloud/cloud_model.hpp"
#include "cloud/match_rules.hpp"
#include "cloud/secure_random.hpp"
#include "cloud/service_protocol.hpp"
#include "cloud/store_rules.hpp"
#include "session_tokens.hpp"

namespace cloud_service {

namespace {

using cloud::failure_kind;
using cloud::operation;
using cloud::outcome;

// Run as a whole by create_schema, also against a database that already has the tables, so each
// statement must do nothing when its object exists. The expression indexes are spelt like the text
// field_sql produces, (body -> 'name'); PostgreSQL uses such an index only when the expressions
// match, so change both together. documents_by_key is partial: keys are unique within a
// collection, while any number of documents may have no key. The ALTER gives the lasting column to
// a replies table that lacks it.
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

std::string dump(const nlohmann::json& j) {
    return cloud::stored_text(j);
}

// JSONB holds no NUL character; the copy it queries holds every text escaped one to one
// (backslash doubled, NUL as backslash-0), and the exact text of the document is kept beside it.
std::string escaped(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    for (char c : s) {
        // Doubling the backslash is what keeps the mapping one to one: a NUL becomes one backslash
        // and 0, while a text that really holds a backslash and 0 becomes two backslashes and 0.
        // Two different texts therefore never compare equal once escaped.
        if (c == '\\')
            out += "\\\\";
        else if (c == '\0')
            out += "\\0";
        else
            out.push_back(c);
    }
    return out;
}

// Escapes every string at any depth, object keys included, and returns numbers, booleans and null
// unchanged. Because the escaping is one to one, two different keys of an object cannot fall
// together in the copy.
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

// Stored bodies and the values compared with them must both pass through here, or a text holding a
// backslash would no longer match itself. A bare name becomes a JSON string, quotes included,
// which is the form body -> 'field' yields.
std::string as_jsonb(const nlohmann::json& j) {
    return dump(queryable(j));
}

outcome refused(std::string why) {
    return outcome::failed(failure_kind::refused, std::move(why));
}

// The ranges are spelt out rather than left to isalnum, so the answer does not depend on the
// locale and bytes outside ASCII are rejected. An empty name is not plain.
bool plain_name(const std::string& s) {
    if (s.empty()) return false;
    for (char c : s)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) return false;
    return true;
}

// A field of the fixed lists, spelt into the statement as a literal: only a plain name is ever
// spelt, and a name the lists held that is not plain throws rather than reach the text.
std::string field_sql(const std::string& field) {
    // Thrown as a pg_error so that it takes the same way out as a failed statement: within a page
    // call, transact catches it and answers that the store failed.
    if (!plain_name(field)) throw pg_error("42602", "a field name that is not plain");
    return "(body -> '" + field + "')";
}

// Appends the condition to `sql` and its values to `binds`, recursing through all_of and any_of. A
// placeholder's number is the size of `binds` after its value is added, so parameters used earlier
// in the statement must already be there. With the collection bound as $1, all_of two equality
// tests on A and B gives ((body -> 'A') = $2::jsonb AND (body -> 'B') = $3::jsonb).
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
            // A document without the field yields SQL NULL, and a plain <> would then be NULL and
            // drop the row. IS DISTINCT FROM counts the missing field as different, so the
            // document is found.
            sql += field_sql(q.field) + " IS DISTINCT FROM " + param(q.value);
            return;
        case kind::in_list:
            // The whole list travels as one jsonb parameter and is unpacked by the database, so
            // the statement has the same shape for any length. The value must be a JSON array, as
            // jsonb_array_elements raises an error on anything else; an empty array matches
            // nothing.
            sql += field_sql(q.field) + " IN (SELECT jsonb_array_elements(" + param(q.value) + "))";
            return;
        case kind::all_of:
        case kind::any_of:
            // The parentheses keep an OR inside this group from mixing with the AND that page, or
            // an enclosing group, puts in front of it.
            sql += "(";
            for (std::size_t i = 0; i < q.parts.size(); ++i) {
                if (i) sql += q.test == kind::all_of ? " AND " : " OR ";
                where_sql(q.parts[i], sql, binds);
            }
            // A group without parts still has to be valid SQL: all_of nothing becomes (TRUE) and
            // matches every row, any_of nothing becomes (FALSE) and matches none.
            sql += q.parts.empty() ? (q.test == kind::all_of ? "TRUE)" : "FALSE)") : ")";
            return;
    }
}

// Reads columns by position, in the order select_row lists them. The body comes from the exact
// text, not from the jsonb copy, so no escaping has to be undone. The last argument of parse turns
// exceptions off: text that is not JSON gives a discarded value instead.
cloud::stored_row row_at(const pg_rows& rows, int i) {
    return {rows.text(i, 0), rows.number(i, 1), rows.null(i, 2) ? std::nullopt : std::optional(rows.text(i, 2)),
            nlohmann::json::parse(rows.text(i, 3), nullptr, false)};
}

// Looks at the first row only, which is enough for its callers: they search by id or by collection
// and key, and the schema makes both unique.
std::optional<cloud::stored_row> read_row(const pg_rows& rows) {
    if (rows.size() == 0) return std::nullopt;
    return row_at(rows, 0);
}

// A text PostgreSQL cannot hold (a NUL in a plain text column, an encoding it refuses) is the
// caller's fault, not the store's.
bool unholdable_text(const pg_error& e) {
    // 22021 is raised for bytes that are not valid in the encoding, 22P05 for a character that
    // cannot be converted, such as an escaped NUL in JSON given to jsonb.
    return e.sqlstate == "22021" || e.sqlstate == "22P05";
}

// Any other failed statement is said on stderr, as `what` that failed, and answered as the
// store's own failure, with nothing of the database's own words.
cloud::cloud_error store_failed(const pg_error& e, const std::string& what) {
    std::fprintf(stderr, "wendrake-cloud: %s failed: %s\n", what.c_str(), e.what());
    return cloud::error_of(failure_kind::unavailable, "the cloud store failed");
}

// The column order is a contract with row_at, which reads by index. The trailing space lets
// callers append their WHERE directly.
constexpr const char* select_row = "SELECT id, created_at, doc_key, body_text FROM documents ";

}  // namespace

pg_cloud_store::pg_cloud_store(pg_pool& pool, std::function<std::int64_t()> now_ms, store_limits limits)
    : pool_(pool), now_ms_(std::move(now_ms)), limits_(limits) {}

cloud::failure pg_cloud_store::create_schema() {
    try {
        auto c = pool_.take();
        // Must be open before the lock is taken, because an advisory transaction lock lasts only
        // as long as its transaction. An instance that waited for it then finds the tables made,
        // and the IF NOT EXISTS statements pass over them.
        pg_transaction t(*c);
        // Instances that start together make the tables one after the other.
        c->exec("SELECT pg_advisory_xact_lock(7164)");
        c->exec(schema);
        t.commit();
        return std::nullopt;
    } catch (const pg_error& e) {
        return cloud::error_of(failure_kind::unavailable, e.what());
    }
}

// The database's storage for the rules, for one call on one connection of the pool. Its callers
// are proven by a session, its messages counted, and the rows a write reads are held FOR UPDATE;
// the named locks are PostgreSQL's advisory locks, which end with the transaction.
class pg_cloud_store::storage final : public cloud::store_storage {
public:
    explicit storage(pg_cloud_store& store) : store_(store) {}

    bool callers_proven() const override { return true; }
    std::optional<int> pushes_per_minute() const override { return store_.limits_.pushes_per_minute; }
    std::int64_t now() override { return store_.now(); }

    // Runs the rules' body with c_ set, so each callback below works on the same connection. A
    // pg_error thrown by any of them leaves the body and is turned into an answer here, past the
    // commit.
    store_answer transact(const cloud::request& r, const std::function<store_answer()>& body) override {
        try {
            auto c = store_.pool_.take();
            c_ = &*c;
            // A find is one statement a round and reads what is committed: it needs no transaction.
            if (!cloud::is_write(r.op)) return body();
            // Opened before the body runs, since the row holds and named locks taken in the body
            // last until this transaction ends.
            pg_transaction t(*c);
            store_answer a = body();
            // Commits whatever the answer says, a refusal included, so a reply the body kept for a
            // refused write is stored as well. Only an exception skips it.
            t.commit();
            return a;
        } catch (const pg_error& e) {
            // Two writers can both find a key free before either inserts; the unique index then
            // stops the second, and that is answered as a conflict rather than a store failure.
            // The 54000 tested next means a limit of PostgreSQL was exceeded, for example by a
            // value too long for its index, and is likewise laid to the caller's text.
            if (e.unique_violation()) return {outcome::failed(failure_kind::conflict, "already there"), {}};
            if (unholdable_text(e) || e.sqlstate == "54000")
                return {outcome::failed(failure_kind::invalid_argument, "a text the store cannot hold"), {}};
            return {outcome::failed(store_failed(e, std::string("a ") + cloud::operation_name(r.op) + " call")), {}};
        }
    }
    // The name is hashed to the 64-bit number advisory locks take. Two names with the same hash
    // merely wait for each other, which costs time but not correctness. There is no unlock, and
    // outside a transaction the lock would end with this very statement, so it protects only
    // writes.
    void lock(const std::string& name) override {
        c_->exec("SELECT pg_advisory_xact_lock(hashtextextended($1, 0))", {name});
    }

    // FOR UPDATE makes another writer of the same row wait until this transaction ends, so a body
    // read here and written back by update cannot overwrite a change made in between. In a find,
    // which has no transaction, the hold ends with the statement.
    std::optional<cloud::stored_row> find_by_id(const std::string& collection, const std::string& id) override {
        return read_row(
            c_->exec(std::string(select_row) + "WHERE collection = $1 AND id = $2 FOR UPDATE", {collection, id}));
    }
    std::optional<cloud::stored_row> find_by_key(const std::string& collection, const std::string& key) override {
        return read_row(
            c_->exec(std::string(select_row) + "WHERE collection = $1 AND doc_key = $2 FOR UPDATE", {collection, key}));
    }
    // A plain look that holds nothing: a key that is free now may be taken before the insert. The
    // unique index documents_by_key has the last word.
    bool key_taken(const std::string& collection, const std::string& key) override {
        return c_->exec("SELECT 1 FROM documents WHERE collection = $1 AND doc_key = $2", {collection, key}).size() > 0;
    }
    void insert(const std::string& collection, const cloud::stored_document& d,
                const std::optional<std::string>& key) override {
        c_->exec(
            "INSERT INTO documents (id, collection, doc_key, created_at, body, body_text)"
            " VALUES ($1, $2, $3, $4, $5::jsonb, $6)",
            {d.id, collection, key, std::to_string(d.created_at_ms), as_jsonb(d.body), dump(d.body)});
    }
    // Replaces body, text and key at once. The key is written even when it has not changed, so a
    // caller must pass the current one to keep it; nullopt clears it and frees it for another
    // document.
    void update(const std::string& id, const nlohmann::json& body, const std::optional<std::string>& key) override {
        c_->exec("UPDATE documents SET body = $1::jsonb, body_text = $2, doc_key = $3 WHERE id = $4",
                 {as_jsonb(body), dump(body), key, id});
    }
    void remove_by_id(const std::string& id) override { c_->exec("DELETE FROM documents WHERE id = $1", {id}); }
    void remove_by_key(const std::string& collection, const std::string& key) override {
        c_->exec("DELETE FROM documents WHERE collection = $1 AND doc_key = $2", {collection, key});
    }
    std::vector<cloud::stored_row> page(const std::string& collection, const cloud::query& where,
                                        const cloud::find_options& o, std::int64_t limit,
                                        std::int64_t offset) override {
        // The collection has to be in the list before where_sql runs, so that it is $1 and the
        // condition's values start at $2.
        std::vector<pg_param> binds{collection};
        std::string sql = std::string(select_row) + "WHERE collection = $1 AND ";
        where_sql(where, sql, binds);
        // The name of the order field never reaches the statement: any non-empty one orders by
        // creation time. seq settles equal times, because without a total order a row could appear
        // on two pages or on none.
        if (o.order_field.empty())
            sql += " ORDER BY seq";
        else
            sql += o.descending ? " ORDER BY created_at DESC, seq DESC" : " ORDER BY created_at, seq";
        // The numbers are worked out before the two values are added: with three values bound this
        // gives LIMIT $4 OFFSET $5. The limit must therefore be added first and the offset second,
        // with nothing in between.
        sql += " LIMIT $" + std::to_string(binds.size() + 1) + " OFFSET $" + std::to_string(binds.size() + 2);
        binds.emplace_back(std::to_string(limit));
        binds.emplace_back(std::to_string(offset));
        auto rows = c_->exec(sql, binds);
        std::vector<cloud::stored_row> out;
        out.reserve(static_cast<std::size_t>(rows.size()));
        for (int i = 0; i < rows.size(); ++i) out.push_back(row_at(rows, i));
        return out;
    }

    bool user_retired(const std::string& name) override {
        return c_->exec("SELECT 1 FROM retired_users WHERE name = $1", {name}).size() > 0;
    }
    // Returns false when the name exists. ON CONFLICT DO NOTHING matters here: a unique violation
    // would abort the whole transaction, while this way the rules can go on and give their own
    // answer. Only a hash of the secret is stored; `args` must already hold the secret as a
    // string. The random epoch is what session_alive later compares.
    bool add_user(const std::string& name, const std::string& email, const nlohmann::json& args,
                  std::int64_t now) override {
        // The password is a throw-away value: the secret proves the user.
        return c_->exec(
                     "INSERT INTO users (name, email, secret_hash, epoch, created_at) VALUES ($1, $2, $3, $4, $5)"
                     " ON CONFLICT (name) DO NOTHING",
                     {name, email, sha256_hex(args.at(cloud::service_protocol::secret_field).get<std::string>()),
                      cloud::random_hex(8), std::to_string(now)})
                   .changed() > 0;
    }
    // Removing the row also ends the user's sessions, since session_alive needs a row with the
    // name and epoch.
    bool remove_user(const std::string& name) override {
        return c_->exec("DELETE FROM users WHERE name = $1", {name}).changed() > 0;
    }
    // A name that is already retired keeps its first retirement time.
    void retire_user(const std::string& name, std::int64_t now) override {
        c_->exec("INSERT INTO retired_users (name, retired_at) VALUES ($1, $2) ON CONFLICT (name) DO NOTHING",
                 {name, std::to_string(now)});
    }
    void remove_devices_of(const std::string& user) override {
        c_->exec("DELETE FROM devices WHERE user_name = $1", {user});
    }
    void remove_replies_of(const std::string& caller) override {
        c_->exec("DELETE FROM replies WHERE caller = $1", {caller});
    }

    // Returns the number of the user's newest message, or 0 without one; pushes_after from that
    // number yields only later messages. A token has a single row, so registering it for another
    // user moves the device instead of adding a second one.
    std::optional<std::int64_t> add_device(const std::string& token, const std::string& user,
                                           const std::string& device_type, std::int64_t now) override {
        auto last = c_->exec("SELECT COALESCE(MAX(seq), 0) FROM pushes WHERE user_name = $1", {user});
        c_->exec(
            "INSERT INTO devices (token, user_name, device_type, created_at) VALUES ($1, $2, $3, $4)"
            " ON CONFLICT (token) DO UPDATE SET user_name = $2, device_type = $3, created_at = $4",
            {token, user, device_type, std::to_string(now)});
        return last.number(0, 0);
    }
    // A match may name the two users in either order, so both are tried. The names are bound as
    // jsonb because the body's fields are JSON strings, escaped the same way. The collection is a
    // literal so that the partial indexes on the two player fields can apply.
    bool play_together(const std::string& a, const std::string& b) override {
        return c_->exec(
                     "SELECT 1 FROM documents WHERE collection = 'glimora_matches' AND"
                     " (((body -> 'player_1_id') = $1::jsonb AND (body -> 'player_2_id') = $2::jsonb) OR"
                     " ((body -> 'player_1_id') = $2::jsonb AND (body -> 'player_2_id') = $1::jsonb)) LIMIT 1",
                     {as_jsonb(a), as_jsonb(b)})
                   .size() > 0;
    }
    // The bound is exclusive: with `since` 1000, messages made at 1000 and 1001 count as one.
    // pushes_from_since counts the same way.
    std::int64_t pushes_to_since(const std::string& recipient, std::int64_t since) override {
        return c_
            ->exec("SELECT count(*) FROM pushes WHERE user_name = $1 AND created_at > $2",
                   {recipient, std::to_string(since)})
            .number(0, 0);
    }
    std::int64_t pushes_from_since(const std::string& sender, std::int64_t since) override {
        return c_
            ->exec("SELECT count(*) FROM pushes WHERE sender = $1 AND created_at > $2", {sender, std::to_string(since)})
            .number(0, 0);
    }
    void add_push(const std::string& recipient, const std::string& sender, const std::string& text,
                  std::int64_t now) override {
        c_->exec("INSERT INTO pushes (user_name, sender, text, created_at) VALUES ($1, $2, $3, $4)",
                 {recipient, sender, text, std::to_string(now)});
        // Every instance's waiting requests for the recipient wake when this commits.
        c_->exec("SELECT pg_notify($1, $2)", {push_channel, recipient});
    }
    void remove_pushes_before(std::int64_t t) override {
        c_->exec("DELETE FROM pushes WHERE created_at < $1", {std::to_string(t)});
    }

    // The request is kept as a hash: a user's creation carries their secret.
    std::string fingerprint(const std::string& call) override { return sha256_hex(call); }
    std::optional<cloud::kept_reply> reply(const std::string& caller, const std::string& key) override {
        auto first = c_->exec("SELECT request, answer FROM replies WHERE caller = $1 AND key = $2", {caller, key});
        if (first.size() == 0) return std::nullopt;
        return cloud::kept_reply{first.text(0, 0), first.text(0, 1)};
    }
    // Overwrites a reply already kept under the same caller and key, its time and lasting mark
    // included. A lasting reply is passed over by remove_replies_before and goes only when the
    // caller's replies are removed as a whole.
    void keep_reply(const std::string& caller, const std::string& key, const cloud::kept_reply& reply, std::int64_t now,
                    bool lasting) override {
        c_->exec(
            "INSERT INTO replies (caller, key, request, answer, created_at, lasting) VALUES ($1, $2, $3, $4, $5, $6)"
            " ON CONFLICT (caller, key) DO UPDATE SET request = $3, answer = $4, created_at = $5, lasting = $6",
            {caller, key, reply.request, reply.answer, std::to_string(now), std::string(lasting ? "true" : "false")});
    }
    void remove_replies_before(std::int64_t t) override {
        c_->exec("DELETE FROM replies WHERE created_at < $1 AND NOT lasting", {std::to_string(t)});
    }

private:
    pg_cloud_store& store_;
    // Null until transact sets it, and borrowed from the connection transact holds. The callbacks
    // use it unchecked, so they may run only inside the body given to transact.
    pg_connection* c_ = nullptr;
};

// A new storage for each call keeps the connection pointer out of the shared store, so calls on
// different threads do not overwrite each other's.
store_answer pg_cloud_store::execute(cloud::request r) {
    storage s(*this);
    return cloud::execute(s, std::move(r));
}

// On success returns the user's epoch, the value session_alive expects back with the name. The
// stored hash is compared with the hash of the given secret, as the secret itself is not in the
// database.
cloud::result<std::string> pg_cloud_store::check_secret(const std::string& user, const std::string& secret) {
    try {
        auto c = pool_.take();
        auto rows = c->exec("SELECT secret_hash, epoch FROM users WHERE name = $1", {user});
        if (rows.size() == 0) return cloud::error_of(failure_kind::not_found, "no such user");
        if (!same_secret(rows.text(0, 0), sha256_hex(secret)))
            return cloud::error_of(failure_kind::refused, "the secret is not this user's");
        return rows.text(0, 1);
    } catch (const pg_error& e) {
        if (unholdable_text(e)) return cloud::error_of(failure_kind::invalid_argument, "a text the store cannot hold");
        return store_failed(e, "a sign-in");
    }
}

// False means the user is gone or has another epoch. A database failure is an error, not false, so
// callers can tell an ended session from a store that did not answer.
cloud::result<bool> pg_cloud_store::session_alive(const std::string& user, const std::string& epoch) {
    try {
        auto c = pool_.take();
        return c->exec("SELECT 1 FROM users WHERE name = $1 AND epoch = $2", {user, epoch}).size() > 0;
    } catch (const pg_error& e) {
        return store_failed(e, "a session check");
    }
}

// Moves the caller's devices and their player and level documents to `new_user`, creating that
// user when needed. All of it, with the reply remembered under the caller's key, is one
// transaction, so a repeated call gets the first answer instead of moving things twice. The
// caller's own user row and earlier messages stay under the old name.
cloud::outcome pg_cloud_store::switch_user(const std::string& caller, const std::string& key,
                                           const std::string& new_user, const std::string& new_secret) {
    // The same check as a user's creation makes of its name.
    if (auto e = cloud::check_user_name(new_user)) return outcome::failed(*e);
    if (!cloud::valid_secret(new_secret))
        return outcome::failed(failure_kind::invalid_argument, "the new user needs a secret of 64 hexadecimal digits");
    if (key.empty() || key.size() > cloud::caps::idempotency_key)
        return outcome::failed(failure_kind::invalid_argument, "a write needs an idempotency key");
    // Nothing would move, so this succeeds before any connection is taken and no reply is kept for
    // the key.
    if (new_user == caller) return outcome::success();
    try {
        auto c = pool_.take();
        pg_transaction t(*c);
        // A repeat sent while the first call is still running waits here, then finds the reply the
        // first one committed. The newline separates the two parts, so caller ab with key c and
        // caller a with key bc lock different names.
        c->exec("SELECT pg_advisory_xact_lock(hashtextextended($1, 0))", {caller + "\n" + key});
        // Covers both the name and the secret, so reusing the key with either one changed is seen
        // as another write. Being a hash, it keeps the secret out of the replies table.
        const std::string fingerprint = sha256_hex("switch_user " + new_user + " " + new_secret);
        auto first = c->exec("SELECT request, answer FROM replies WHERE caller = $1 AND key = $2", {caller, key});
        if (first.size() > 0) {
            if (first.text(0, 0) != fingerprint)
                return outcome::failed(failure_kind::invalid_argument, "the idempotency key belongs to another write");
            if (auto o = cloud::outcome_from_json(nlohmann::json::parse(first.text(0, 1), nullptr, false))) return *o;
        }
        const std::string t_now = std::to_string(now());
        // A lambda, so that its early returns still reach the code below that stores the reply.
        // Its refusals come before its first write, so committing a refused switch stores nothing
        // but the remembered refusal.
        auto run = [&]() -> outcome {
            // Holds an existing row until the commit, so the user cannot be deleted while devices
            // and documents are being moved to it.
            auto existing = c->exec("SELECT secret_hash FROM users WHERE name = $1 FOR UPDATE", {new_user});
            if (existing.size() == 0 && c->exec("SELECT 1 FROM retired_users WHERE name = $1", {new_user}).size() > 0)
                return refused("this user name was deleted and is not made again");
            if (existing.size() > 0) {
                // A social id belongs to the first device that claimed it.
                if (!same_secret(existing.text(0, 0), sha256_hex(new_secret)))
                    return refused("this social-network id belongs to another device");
            } else {
                // The new user takes over the caller's email; a caller without a row gives an
                // empty one, as the column does not allow null.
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
                // Keys are unique within a collection, so the caller's document cannot be moved
                // onto one that exists. If new_user has a player document but no level document,
                // the caller's player document is deleted and the level document is moved.
                if (taken) {
                    // The new key keeps its own document; the old one goes.
                    c->exec("DELETE FROM documents WHERE id = $1", {old_doc->id});
                    continue;
                }
                nlohmann::json moved = old_doc->body;
                // The body repeats the key in a field of its own, which queries can test, so it
                // has to change together with doc_key.
                moved[cloud::player_fields::key] = new_user;
                c->exec("UPDATE documents SET doc_key = $2, body = $3::jsonb, body_text = $4 WHERE id = $1",
                        {old_doc->id, new_user, as_jsonb(moved), dump(moved)});
            }
            return outcome::success();
        };
        outcome o = run();
        // Stored in the same transaction as the changes, so neither can exist without the other.
        // The lasting column keeps its default of false, so remove_replies_before may drop this
        // reply in time.
        c->exec("INSERT INTO replies (caller, key, request, answer, created_at) VALUES ($1, $2, $3, $4, $5)",
                {caller, key, fingerprint, dump(cloud::to_json(o)), t_now});
        t.commit();
        return o;
    } catch (const pg_error& e) {
        if (unholdable_text(e)) return outcome::failed(failure_kind::invalid_argument, "a text the store cannot hold");
        return outcome::failed(store_failed(e, "a switch"));
    }
}

// Returns the oldest messages first and leaves them in place. The bound is exclusive: with
// messages 5, 8, 9 and 12, after 7 and limit 2 give 8 and 9, and passing 9 next gives 12.
cloud::result<std::vector<cloud::push_message>> pg_cloud_store::pushes_after(const std::string& user,
                                                                             std::int64_t after, int limit) {
    try {
        auto c = pool_.take();
        auto rows =
            c->exec("SELECT seq, text, created_at FROM pushes WHERE user_name = $1 AND seq > $2 ORDER BY seq LIMIT $3",
                    {user, std::to_string(after), std::to_string(limit)});
        std::vector<cloud::push_message> out;
        out.reserve(static_cast<std::size_t>(rows.size()));
        for (int i = 0; i < rows.size(); ++i)
            out.push_back({rows.number(i, 0), user, rows.text(i, 1), rows.number(i, 2)});
        return out;
    } catch (const pg_error& e) {
        return store_failed(e, "a message poll");
    }
}

// Gives 0 when no message is kept for the user. Sequence numbers start at 1, so 0 passed to
// pushes_after means from the beginning.
cloud::result<std::int64_t> pg_cloud_store::last_push_sequence(const std::string& user) {
    try {
        auto c = pool_.take();
        return c->exec("SELECT COALESCE(MAX(seq), 0) FROM pushes WHERE user_name = $1", {user}).number(0, 0);
    } catch (const pg_error& e) {
        return store_failed(e, "a message poll");
    }
}

}  // namespace cloud_service
