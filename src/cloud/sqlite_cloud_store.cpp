/*
 * Keeps documents, users, devices, push messages and kept replies in one SQLite file and runs the
 * shared store rules over it. The constructor opens and checks the file; if that fails the handle
 * is null, and later calls answer with a failure or an empty result. execute() lends the rules a
 * short-lived `storage` object, whose transact() puts the work it is given in one transaction
 * while its other methods each run single statements. SQLite errors travel as exceptions from the
 * statement helper up to transact() or to the reading method that catches them. The push, match
 * and integrity readers at the end use the connection directly, outside transact().
 */
#include "cloud/sqlite_cloud_store.hpp"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <thread>

#include "cloud/cloud_model.hpp"
#include "cloud/match_rules.hpp"
#include "cloud/store_rules.hpp"

namespace cloud {

namespace {

// Written once into `cloud_meta` and compared whole at each open, so changing this text makes
// existing files count as foreign.
constexpr const char* format_name = "wendrake-cloud 1";
// Bounds both SQLite's own wait for a lock and the retry loop around the switch to WAL.
constexpr int busy_wait_ms = 10000;

// AUTOINCREMENT keeps a `seq` from being given out again after its row is deleted, which readers
// asking for messages after a number rely on. The unique index on keys skips NULL, so documents
// without a key may be many while a key stays single within its collection. Ids are unique across
// all collections, which is why updates and deletes by id need no collection.
constexpr const char* schema =
    "CREATE TABLE cloud_meta (name TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL);"
    "CREATE TABLE documents (seq INTEGER PRIMARY KEY AUTOINCREMENT, id TEXT NOT NULL UNIQUE,"
    " collection TEXT NOT NULL, doc_key TEXT, created_at INTEGER NOT NULL, body TEXT NOT NULL);"
    "CREATE UNIQUE INDEX documents_by_key ON documents (collection, doc_key) WHERE doc_key IS NOT NULL;"
    "CREATE INDEX documents_by_time ON documents (collection, created_at, seq);"
    "CREATE TABLE users (name TEXT PRIMARY KEY NOT NULL, email TEXT NOT NULL, created_at INTEGER NOT NULL);"
    "CREATE TABLE devices (token TEXT PRIMARY KEY NOT NULL, user TEXT NOT NULL, device_type TEXT NOT NULL,"
    " created_at INTEGER NOT NULL);"
    "CREATE TABLE pushes (seq INTEGER PRIMARY KEY AUTOINCREMENT, user TEXT NOT NULL, sender TEXT NOT NULL,"
    " text TEXT NOT NULL, created_at INTEGER NOT NULL);"
    "CREATE INDEX pushes_by_user ON pushes (user, seq);"
    "CREATE TABLE replies (caller TEXT NOT NULL, key TEXT NOT NULL, request TEXT NOT NULL, answer TEXT NOT NULL,"
    " created_at INTEGER NOT NULL, PRIMARY KEY (caller, key));"
    "CREATE INDEX replies_by_time ON replies (created_at);";
// Made in files of every age: a deleted user's name is never made again, since its matches and
// messages name it still.
constexpr const char* retired_schema =
    "CREATE TABLE IF NOT EXISTS retired_users (name TEXT PRIMARY KEY NOT NULL, retired_at INTEGER NOT NULL);";

// A statement whose values are all bound as parameters.
class statement {
public:
    // When preparing fails the constructor throws and the destructor does not run; SQLite leaves
    // the handle null in that case, so nothing is left to finalize.
    statement(sqlite3* db, const std::string& sql) : db_(db) {
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s_, nullptr) != SQLITE_OK) fail();
    }
    ~statement() { sqlite3_finalize(s_); }
    statement(const statement&) = delete;
    statement& operator=(const statement&) = delete;

    // Parameters are filled left to right from 1, so the order of the bind calls must match the
    // order of the question marks. SQLITE_TRANSIENT makes SQLite copy the text, so a temporary may
    // be passed, and the explicit length keeps NUL bytes.
    statement& bind(const std::string& text) {
        check(sqlite3_bind_text(s_, ++at_, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT));
        return *this;
    }
    statement& bind(std::int64_t n) {
        check(sqlite3_bind_int64(s_, ++at_, n));
        return *this;
    }
    statement& bind_null() {
        check(sqlite3_bind_null(s_, ++at_));
        return *this;
    }
    // True while a row is there.
    bool row() {
        // Stepping also carries out writes, so an INSERT happens here and its constraint or lock
        // errors are thrown from here.
        const int rc = sqlite3_step(s_);
        if (rc == SQLITE_ROW) return true;
        if (rc != SQLITE_DONE) fail();
        return false;
    }
    // Steps to the end and drops any rows, so the statement does not stay half done on the
    // connection.
    void run() {
        while (row()) {
        }
    }
    // The column's text without a copy; good until the next step.
    std::string_view view(int col) const {
        // The text is fetched before its byte count, so that the count is that of the UTF-8 form.
        // A NULL column comes back as an empty view; null() tells the two apart.
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s_, col));
        return p ? std::string_view(p, static_cast<std::size_t>(sqlite3_column_bytes(s_, col))) : std::string_view();
    }
    std::string text(int col) const {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s_, col));
        return p ? std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(s_, col))) : std::string();
    }
    std::int64_t number(int col) const { return sqlite3_column_int64(s_, col); }
    bool null(int col) const { return sqlite3_column_type(s_, col) == SQLITE_NULL; }

private:
    void check(int rc) {
        if (rc != SQLITE_OK) fail();
    }
    // The message is that of the connection's latest call, so this must run before anything else
    // touches the connection.
    [[noreturn]] void fail() { throw std::runtime_error(sqlite3_errmsg(db_)); }

    sqlite3* db_;
    sqlite3_stmt* s_ = nullptr;
    int at_ = 0;
};

// Runs several statements split by semicolons, as the schema needs. If a later one fails, the
// earlier ones stay done unless a transaction surrounds them. SQLite allocates the error text, so
// it is copied before it is freed.
void exec(sqlite3* db, const char* sql) {
    char* err = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        std::string what = err ? err : sqlite3_errmsg(db);
        sqlite3_free(err);
        throw std::runtime_error(what);
    }
}

// A transaction that rolls back unless it was committed.
class transaction {
public:
    // An immediate transaction takes the write lock at the start, where the busy wait applies. One
    // that read first and asked for the lock later could be told busy at once, because another
    // writer had moved on. If BEGIN throws, the destructor does not run and no stray ROLLBACK is
    // sent.
    transaction(sqlite3* db, bool immediate) : db_(db) { exec(db, immediate ? "BEGIN IMMEDIATE" : "BEGIN"); }
    ~transaction() {
        // Calls SQLite directly and ignores the result, because this may run while an exception is
        // unwinding and must not throw another.
        if (open_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    // The flag is cleared only after COMMIT succeeded, so a failed one still ends in a rollback.
    void commit() {
        exec(db_, "COMMIT");
        open_ = false;
    }

private:
    sqlite3* db_;
    bool open_ = true;
};

void tests_sql(const query& q, std::string& sql, std::vector<std::string>& binds);

// The bound form of a query over the JSON text of each document. Values are compared as their
// JSON text, so a text is matched as plain text whatever it holds (quotes, SQL, NUL bytes) and
// a number never equals a text.
void where_sql(const query& q, std::string& sql, std::vector<std::string>& binds) {
    // A body SQLite cannot read as JSON (not JSON, or nested past its limit) would fail the whole
    // statement at its first test; CASE looks at it no further.
    sql += "CASE WHEN json_valid(body) THEN ";
    tests_sql(q, sql, binds);
    // An unreadable body yields 0 for the whole condition, so it does not match a `not_equals`
    // test either.
    sql += " ELSE 0 END";
}

// Adds to the SQL and to the bound values in step, so the nth question mark belongs to the nth
// value even across nested parts. Field names are bound as JSON paths too, for example `$.Turno`,
// and do not enter the SQL text.
void tests_sql(const query& q, std::string& sql, std::vector<std::string>& binds) {
    switch (q.test) {
        case query::kind::equals:
        case query::kind::not_equals:
            // A document without the field gives NULL, which COALESCE turns into 0: it fails
            // `equals` and passes `not_equals`.
            sql += q.test == query::kind::equals ? "COALESCE((body -> ?) = ?, 0)" : "NOT COALESCE((body -> ?) = ?, 0)";
            binds.push_back("$." + q.field);
            binds.push_back(stored_text(q.value));
            return;
        case query::kind::in_list: {
            // The whole list travels as one parameter, a JSON array of JSON texts, so the SQL is
            // the same for each length: the values 3 and "a" become ["3", "\"a\""]. json_each
            // unpacks the outer layer, leaving texts to compare with the field's own. An empty
            // list matches nothing.
            sql += "COALESCE((body -> ?) IN (SELECT value FROM json_each(?)), 0)";
            nlohmann::json texts = nlohmann::json::array();
            for (const auto& v : q.value) texts.push_back(stored_text(v));
            binds.push_back("$." + q.field);
            binds.push_back(stored_text(texts));
            return;
        }
        case query::kind::all_of:
        case query::kind::any_of: {
            // The parentheses keep an OR group whole when it stands inside an AND group, since AND
            // binds tighter in SQL.
            sql += "(";
            for (std::size_t i = 0; i < q.parts.size(); ++i) {
                if (i) sql += q.test == query::kind::all_of ? " AND " : " OR ";
                tests_sql(q.parts[i], sql, binds);
            }
            sql += ")";
            return;
        }
    }
}

// Counts on the column order id, created_at, doc_key, body, which each SELECT that feeds it must
// keep. The key's null test runs before its text is read, because a NULL would otherwise look like
// an empty key. Parsing with exceptions off turns a broken body into a discarded value instead of
// ending the read.
std::optional<stored_row> read_row(statement& s) {
    if (!s.row()) return std::nullopt;
    stored_row r{s.text(0), s.number(1), s.null(2) ? std::nullopt : std::optional(s.text(2)),
                 nlohmann::json::parse(s.text(3), nullptr, false)};
    return r;
}

}  // namespace

sqlite_cloud_store::sqlite_cloud_store(options opts) : opts_(std::move(opts)) {
    if (!open()) {
        // SQLite can hand back a handle even when opening fails, and that handle must be closed as
        // well. The null left behind is what the public methods test before they touch the file.
        if (db_) sqlite3_close(db_);
        db_ = nullptr;
    }
}

sqlite_cloud_store::~sqlite_cloud_store() {
    if (db_) sqlite3_close(db_);
}

std::int64_t sqlite_cloud_store::now() const {
    // A clock given in the options replaces the system's; both count milliseconds, the system's
    // from the Unix epoch.
    if (opts_.now_ms) return opts_.now_ms();
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// Goes from looking to changing: make the file, open it, count its tables, build the schema if it
// is empty, check the format, and only then set the journal mode and add the later table. A
// read-only open skips each writing step, so an empty file opened that way is reported as not a
// store. Each false return has printed its reason.
bool sqlite_cloud_store::open() {
    static constexpr const char* not_ours =
        "wendrake: '%s' is not a cloud store of this game; it is left alone and challenges are off\n";
    const char* p = opts_.path.c_str();
    if (!opts_.read_only) {
        // The data folder of a first run may not exist yet.
        std::error_code ec;
        const auto parent = std::filesystem::path(opts_.path).parent_path();
        // The error code form does not throw; a folder that could not be made shows up as a failed
        // open below.
        if (!parent.empty()) std::filesystem::create_directories(parent, ec);
        // The store holds other players' names and keys: make the file before SQLite does, so
        // that it (and the WAL beside it, which SQLite gives the same mode) is the owner's only.
        const int fd = ::open(p, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        // O_EXCL makes this fail on a file that already exists, which is the usual case and leaves
        // its content and mode alone.
        if (fd >= 0) ::close(fd);
    }
    // SQLITE_OPEN_CREATE is left out, so SQLite does not make a missing file itself with a mode of
    // its own choosing.
    const int flags = opts_.read_only ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    // NOMUTEX drops the connection's own lock, so two threads must not use this connection at the
    // same time.
    if (sqlite3_open_v2(p, &db_, flags | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "wendrake: cannot open the cloud store '%s': %s; challenges are off\n", p,
                     db_ ? sqlite3_errmsg(db_) : "out of memory");
        return false;
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, busy_wait_ms);
    try {
        // Look before changing anything: a file that is not ours is left exactly as it is.
        std::int64_t tables = 0;
        bool ours = false;
        {
            // This is the first read of the file, so one that is no database fails here and is
            // reported by the catch below. An empty file has no rows in `sqlite_master` and counts
            // as 0.
            statement s(db_, "SELECT count(*), count(CASE WHEN name = 'cloud_meta' THEN 1 END) FROM sqlite_master");
            if (s.row()) tables = s.number(0), ours = s.number(1) == 1;
        }
        if (tables == 0 && !opts_.read_only) {
            transaction t(db_, true);
            // Two processes may both have seen an empty file. The second waits at its BEGIN
            // IMMEDIATE, counts again, finds the tables and builds nothing; the format check below
            // then judges the file for both.
            statement again(db_, "SELECT count(*) FROM sqlite_master");
            if (again.row() && again.number(0) == 0) {
                exec(db_, schema);
                exec(db_, retired_schema);
                statement(db_, "INSERT INTO cloud_meta (name, value) VALUES ('format', ?)")
                    .bind(std::string(format_name))
                    .run();
            }
            t.commit();
            ours = true;
        }
        if (ours) {
            statement s(db_, "SELECT value FROM cloud_meta WHERE name = 'format'");
            ours = s.row() && s.text(0) == format_name;
        }
        if (!ours) {
            std::fprintf(stderr, not_ours, p);
            return false;
        }
        if (!opts_.read_only) {
            // Turning the journal to WAL takes the file alone for a moment, and SQLite answers busy
            // at once, without its busy wait, while another process opening it holds its read lock.
            for (auto waited = std::chrono::milliseconds(0);; waited += std::chrono::milliseconds(5)) {
                try {
                    // WAL lets readers go on while another process writes, and it stays set in the
                    // file; `synchronous` belongs to this connection and has to be set at each
                    // open. FULL syncs the log at each commit, so a committed write outlasts a
                    // power cut.
                    exec(db_, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL");
                    break;
                } catch (const std::runtime_error&) {
                    // Extended codes carry the primary code in the low byte: 261 (busy while
                    // recovering) & 0xFF is 5, SQLITE_BUSY. Without the mask such variants would
                    // not be tried again. `waited` counts only the 5 ms sleeps, so 10000 ms allows
                    // 2000 of them.
                    const int rc = sqlite3_errcode(db_) & 0xFF;
                    if ((rc != SQLITE_BUSY && rc != SQLITE_LOCKED) || waited >= std::chrono::milliseconds(busy_wait_ms))
                        throw;
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
                }
            }
            // Only a file from before the table needs a write here, made as every write is: one
            // after the other with the other processes that open it.
            bool has_retired = false;
            {
                statement s(db_, "SELECT count(*) FROM sqlite_master WHERE name = 'retired_users'");
                has_retired = s.row() && s.number(0) == 1;
            }
            if (!has_retired) {
                transaction t(db_, true);
                exec(db_, retired_schema);
                t.commit();
            }
        }
    } catch (const std::runtime_error& e) {
        const int rc = sqlite3_errcode(db_) & 0xFF;
        // A file that is no database, or a damaged one, gets the same message as another program's
        // database; other errors are printed with SQLite's own words.
        if (rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT) {
            std::fprintf(stderr, not_ours, p);
            return false;
        }
        std::fprintf(stderr,
                     "wendrake: cannot use the cloud store '%s' (%s); it is left alone and challenges are off\n", p,
                     e.what());
        return false;
    }
    return true;
}

// The file's storage for the rules: every call of one process is run one after the other on its
// worker thread, and the processes that share the file are put one after the other by its
// immediate transactions, so it takes no lock of its own. Its callers are named by the client
// (trust is the file's owner) and its messages are not counted.
class sqlite_cloud_store::storage final : public store_storage {
public:
    explicit storage(sqlite_cloud_store& store) : store_(store), db_(store.db_) {}

    bool callers_proven() const override { return false; }
    std::optional<int> pushes_per_minute() const override { return std::nullopt; }
    std::int64_t now() override { return store_.now(); }

    store_answer transact(const request& r, const std::function<store_answer()>& body) override {
        try {
            // Writing operations take the write lock up front, while reads begin plainly and do
            // not queue behind writers. What decides is whether the body throws: a failed outcome
            // it returns normally is still committed, with anything it wrote before. On a throw
            // the rollback is done before the catch runs.
            transaction t(db_, is_write(r.op));
            store_answer a = body();
            t.commit();
            return a;
        } catch (const std::exception& e) {
            return {outcome::failed(failure_kind::unavailable, std::string("the cloud store failed: ") + e.what()), {}};
        }
    }
    void lock(const std::string&) override {}

    // The id alone is unique, but the collection is tested too, so an id from another collection
    // is not found.
    std::optional<stored_row> find_by_id(const std::string& collection, const std::string& id) override {
        statement s(db_, "SELECT id, created_at, doc_key, body FROM documents WHERE collection = ? AND id = ?");
        return read_row(s.bind(collection).bind(id));
    }
    std::optional<stored_row> find_by_key(const std::string& collection, const std::string& key) override {
        statement s(db_, "SELECT id, created_at, doc_key, body FROM documents WHERE collection = ? AND doc_key = ?");
        return read_row(s.bind(collection).bind(key));
    }
    // Reads no body, so a key held by an unreadable document still counts as taken.
    bool key_taken(const std::string& collection, const std::string& key) override {
        return statement(db_, "SELECT 1 FROM documents WHERE collection = ? AND doc_key = ?")
            .bind(collection)
            .bind(key)
            .row();
    }
    void insert(const std::string& collection, const stored_document& d,
                const std::optional<std::string>& key) override {
        statement s(db_, "INSERT INTO documents (id, collection, doc_key, created_at, body) VALUES (?, ?, ?, ?, ?)");
        s.bind(d.id).bind(collection);
        // NULL, unlike an empty text, keeps the row out of the unique key index. A key already
        // used in the collection makes the insert throw, which undoes the whole call.
        key ? s.bind(*key) : s.bind_null();
        s.bind(d.created_at_ms).bind(stored_text(d.body)).run();
    }
    // Body and key are written in one statement so that the indexed key cannot drift from the
    // document. An id that matches no row changes nothing and raises no error.
    void update(const std::string& id, const nlohmann::json& body, const std::optional<std::string>& key) override {
        statement u(db_, "UPDATE documents SET body = ?, doc_key = ? WHERE id = ?");
        u.bind(stored_text(body));
        key ? u.bind(*key) : u.bind_null();
        u.bind(id).run();
    }
    void remove_by_id(const std::string& id) override {
        statement(db_, "DELETE FROM documents WHERE id = ?").bind(id).run();
    }
    void remove_by_key(const std::string& collection, const std::string& key) override {
        statement(db_, "DELETE FROM documents WHERE collection = ? AND doc_key = ?").bind(collection).bind(key).run();
    }
    std::vector<stored_row> page(const std::string& collection, const query& where, const find_options& o,
                                 std::int64_t limit, std::int64_t offset) override {
        std::string sql = "SELECT id, created_at, doc_key, body FROM documents WHERE collection = ? AND ";
        std::vector<std::string> binds;
        // The values collected here are bound between the collection and the limit, in the same
        // order as their question marks in the finished SQL.
        where_sql(where, sql, binds);
        // The field's name is not used: any non-empty `order_field` sorts by creation time. `seq`
        // settles equal times, so with three documents of one millisecond and a limit of 2,
        // offsets 0 and 2 neither repeat nor skip one.
        if (o.order_field.empty())
            sql += " ORDER BY seq";
        else
            sql += o.descending ? " ORDER BY created_at DESC, seq DESC" : " ORDER BY created_at, seq";
        sql += " LIMIT ? OFFSET ?";
        statement s(db_, sql);
        s.bind(collection);
        for (const auto& b : binds) s.bind(b);
        s.bind(limit).bind(offset);
        std::vector<stored_row> rows;
        while (auto row = read_row(s)) rows.push_back(std::move(*row));
        return rows;
    }
    void left_out(const std::string& id) override { store_.tell_unreadable(id); }
    void after_find(const std::string& collection) override {
        // Rows the query could not look into at all are said too, once each.
        statement bad(db_, "SELECT id FROM documents WHERE collection = ? AND NOT json_valid(body)");
        bad.bind(collection);
        while (bad.row()) store_.tell_unreadable(bad.text(0));
    }

    bool user_retired(const std::string& name) override {
        return statement(db_, "SELECT 1 FROM retired_users WHERE name = ?").bind(name).row();
    }
    bool add_user(const std::string& name, const std::string& email, const nlohmann::json&, std::int64_t now) override {
        // The password signs nothing here (trust is the file's owner) and is not kept.
        statement(db_, "INSERT INTO users (name, email, created_at) VALUES (?, ?, ?) ON CONFLICT (name) DO NOTHING")
            .bind(name)
            .bind(email)
            .bind(now)
            .run();
        // A taken name inserts nothing and raises no error, so the change count is what tells the
        // two apart. It speaks of the latest write on the connection and must be read before
        // another one.
        return sqlite3_changes(db_) > 0;
    }
    bool remove_user(const std::string& name) override {
        statement(db_, "DELETE FROM users WHERE name = ?").bind(name).run();
        return sqlite3_changes(db_) > 0;
    }
    void retire_user(const std::string& name, std::int64_t now) override {
        // Retiring a name a second time keeps the first time and does not fail.
        statement(db_, "INSERT OR IGNORE INTO retired_users (name, retired_at) VALUES (?, ?)")
            .bind(name)
            .bind(now)
            .run();
    }
    void remove_devices_of(const std::string& user) override {
        statement(db_, "DELETE FROM devices WHERE user = ?").bind(user).run();
    }
    void remove_replies_of(const std::string& caller) override {
        statement(db_, "DELETE FROM replies WHERE caller = ?").bind(caller).run();
    }

    std::optional<std::int64_t> add_device(const std::string& token, const std::string& user,
                                           const std::string& device_type, std::int64_t now) override {
        // The token is the primary key, so registering it again for another user moves the device
        // there; one user may hold several tokens.
        statement(db_, "INSERT OR REPLACE INTO devices (token, user, device_type, created_at) VALUES (?, ?, ?, ?)")
            .bind(token)
            .bind(user)
            .bind(device_type)
            .bind(now)
            .run();
        // The embedded client reads where this device's messages begin itself.
        return std::nullopt;
    }
    bool play_together(const std::string&, const std::string&) override { return false; }
    std::int64_t pushes_to_since(const std::string&, std::int64_t) override { return 0; }
    std::int64_t pushes_from_since(const std::string&, std::int64_t) override { return 0; }
    void add_push(const std::string& recipient, const std::string& sender, const std::string& text,
                  std::int64_t now) override {
        statement(db_, "INSERT INTO pushes (user, sender, text, created_at) VALUES (?, ?, ?, ?)")
            .bind(recipient)
            .bind(sender)
            .bind(text)
            .bind(now)
            .run();
    }
    void remove_pushes_before(std::int64_t t) override {
        // Strictly earlier: a message stored exactly at `t` stays.
        statement(db_, "DELETE FROM pushes WHERE created_at < ?").bind(t).run();
    }

    // Kept per caller and key, so two callers may use the same key. The request text comes back
    // beside the answer, which lets a true repeat be told from another request under the same key.
    std::optional<kept_reply> reply(const std::string& caller, const std::string& key) override {
        statement s(db_, "SELECT request, answer FROM replies WHERE caller = ? AND key = ?");
        s.bind(caller).bind(key);
        if (!s.row()) return std::nullopt;
        return kept_reply{s.text(0), s.text(1)};
    }
    // Keeping again under the same caller and key replaces the earlier answer and its time. The
    // unnamed flag is not stored, because remove_replies_before() tells the lasting answers from
    // the request text.
    void keep_reply(const std::string& caller, const std::string& key, const kept_reply& reply, std::int64_t now,
                    bool) override {
        statement(db_,
                  "INSERT OR REPLACE INTO replies (caller, key, request, answer, created_at) VALUES (?, ?, ?, ?, ?)")
            .bind(caller)
            .bind(key)
            .bind(reply.request)
            .bind(reply.answer)
            .bind(now)
            .run();
    }
    // A lasting answer is told by its request, kept as text here: a match insert or update.
    void remove_replies_before(std::int64_t t) override {
        // Each pattern is the operation's name, a space, then the fragment "collection":"..."
        // anywhere after it. This rests on the request being kept as compact JSON: a space after
        // the colon would stop the match, and the answer would be deleted with the others.
        statement(db_, "DELETE FROM replies WHERE created_at < ? AND request NOT LIKE ? AND request NOT LIKE ?")
            .bind(t)
            .bind(std::string(operation_name(operation::insert)) + " %\"collection\":\"" + matches_collection + "\"%")
            .bind(std::string(operation_name(operation::update_by_id)) + " %\"collection\":\"" + matches_collection +
                  "\"%")
            .run();
    }

private:
    sqlite_cloud_store& store_;
    sqlite3* db_;
};

outcome sqlite_cloud_store::execute(request r) {
    if (!db_) return outcome::failed(failure_kind::unavailable, "the cloud store is not available");
    storage s(*this);
    // The storage object lives for this one call and holds only references to the store. The
    // `cloud::` is needed because the plain name would find this member function instead.
    return cloud::execute(s, std::move(r)).result;
}

void sqlite_cloud_store::tell_unreadable(const std::string& id) {
    // The set remembers the ids already told, so a document met by many queries is reported once
    // for the life of this store object.
    if (!told_unreadable_.insert(id).second) return;
    std::fprintf(stderr, "wendrake: the cloud store '%s' holds an unreadable document (%s); it is skipped\n",
                 opts_.path.c_str(), id.c_str());
}

// The bound is exclusive: after 5, the first message returned is 6 or later, oldest first. A
// caller can therefore pass the last sequence it has seen.
std::vector<push_message> sqlite_cloud_store::pushes_after(const std::string& user, std::int64_t after_sequence) {
    std::vector<push_message> out;
    if (!db_) return out;
    try {
        statement s(db_, "SELECT seq, text, created_at FROM pushes WHERE user = ? AND seq > ? ORDER BY seq");
        s.bind(user).bind(after_sequence);
        while (s.row()) out.push_back({s.number(0), user, s.text(1), s.number(2)});
    } catch (const std::exception&) {
        // Rows read before the error are dropped, so the caller sees a whole answer or an empty
        // one and can ask again from the same sequence.
        out.clear();
    }
    return out;
}

// Tells a failure (-1) from an empty table (0, through COALESCE, since MAX over no rows is NULL).
// A caller has to keep the two apart, because reading on from either would return each message the
// user has.
std::int64_t sqlite_cloud_store::last_push_sequence() {
    if (!db_) return -1;
    try {
        statement s(db_, "SELECT COALESCE(MAX(seq), 0) FROM pushes");
        return s.row() ? s.number(0) : 0;
    } catch (const std::exception&) {
        return -1;
    }
}

std::vector<stored_document> sqlite_cloud_store::all_matches() {
    std::vector<stored_document> out;
    if (!db_) return out;
    try {
        statement s(db_,
                    "SELECT id, created_at, doc_key, body FROM documents WHERE collection = ? "
                    "ORDER BY created_at DESC, seq DESC");
        s.bind(std::string(matches_collection));
        while (auto row = read_row(s)) {
            // A body that did not parse is reported and left out, and the rest of the list goes
            // on; only an SQLite error empties the list.
            if (readable_document(row->body))
                out.push_back({row->id, row->created_at, std::move(row->body)});
            else
                tell_unreadable(row->id);
        }
    } catch (const std::exception&) {
        out.clear();
    }
    return out;
}

// Hands out each body as raw, unparsed text, so the callback has to cope with one that is not
// valid JSON. An error midway, including a standard exception thrown by the callback, ends the
// walk with false, though the rows before it have already been handed over.
bool sqlite_cloud_store::each_match(const match_row& each) {
    if (!db_) return false;
    try {
        statement s(db_,
                    "SELECT id, created_at, body FROM documents WHERE collection = ? "
                    "ORDER BY created_at DESC, seq DESC");
        s.bind(std::string(matches_collection));
        std::string id;
        while (s.row()) {
            // The id is copied into one reused string, while the body is a view into SQLite's own
            // memory that ends at the next step; a callback that wants to keep it must copy it.
            id.assign(s.view(0));
            each(id, s.number(1), s.view(2));
        }
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

// SQLite answers with the single row "ok" for a sound file, or with one row for each problem,
// joined here by line breaks. Errors come back as text as well, so anything other than "ok" means
// the check did not pass.
std::string sqlite_cloud_store::integrity_check() {
    if (!db_) return "not open";
    try {
        statement s(db_, "PRAGMA integrity_check");
        std::string verdict;
        while (s.row()) verdict += (verdict.empty() ? "" : "\n") + s.text(0);
        return verdict;
    } catch (const std::exception& e) {
        return e.what();
    }
}

}  // namespace cloud
