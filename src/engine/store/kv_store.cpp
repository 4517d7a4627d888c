/*
 * Keeps typed values by key in one SQLite table, with a copy in memory that answers reads without
 * touching the file. The game thread changes that copy and gathers staged values; one worker
 * thread runs the queued jobs in order and does the database work once the store is open. attach
 * checks and loads a file, and heal replaces a damaged one. Staged values wait for commit_staged,
 * which sync, write and erase call first. The mutex guards the queue, its counters and the failure
 * flags; the worker touches cache_ only while the game thread waits for it.
 */
#include "engine/store/kv_store.hpp"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>

namespace engine {

namespace {

// How each value kind is tagged in the file: SQLite's own types cannot tell a boolean from an integer.
constexpr const char* kind_bool = "b";
constexpr const char* kind_int = "i";
constexpr const char* kind_real = "r";
constexpr const char* kind_text = "t";

// Owns one prepared statement; s is null when the SQL could not be prepared, so test it before
// stepping. A statement has to be gone before sqlite3_close, which refuses a connection that still
// has one; the inner blocks around statements see to that.
struct statement {
    sqlite3_stmt* s = nullptr;
    statement(sqlite3* db, const char* sql) {
        if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK) s = nullptr;
    }
    ~statement() { sqlite3_finalize(s); }
    statement(const statement&) = delete;
    statement& operator=(const statement&) = delete;
    explicit operator bool() const { return s != nullptr; }
};

// Result codes that mean the file's content is not a store, as opposed to the file being out of reach.
bool means_damage(int rc) {
    // The low byte of an extended code is its primary code: SQLITE_CORRUPT_INDEX is 779, and 779 &
    // 0xFF is 11, SQLITE_CORRUPT. SQLITE_IOERR_READ, 266, becomes 10, which is not listed below,
    // so a failing disk does not get the file moved aside.
    rc &= 0xFF;
    // SQLITE_ERROR belongs here because a kv table with other columns makes the SELECT in attach
    // fail with it.
    return rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT || rc == SQLITE_ERROR || rc == SQLITE_FORMAT ||
           rc == SQLITE_MISMATCH || rc == SQLITE_SCHEMA;
}

// The division drops the milliseconds: 1999 counts as second 1. Two calls within one second give
// the same stamp, which heal settles with a number.
std::string utc_stamp(std::int64_t now_ms) {
    std::time_t t = static_cast<std::time_t>(now_ms / 1000);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

value read_value(sqlite3_stmt* s, int col_kind, int col_value) {
    const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(s, col_kind));
    // The type is asked for before the value is read as text, since SQLite leaves it undefined
    // after a conversion.
    const int type = sqlite3_column_type(s, col_value);
    if (!k) return {};
    if (std::strcmp(k, kind_bool) == 0 && type == SQLITE_INTEGER) return sqlite3_column_int64(s, col_value) != 0;
    if (std::strcmp(k, kind_int) == 0 && type == SQLITE_INTEGER)
        return static_cast<long long>(sqlite3_column_int64(s, col_value));
    if (std::strcmp(k, kind_real) == 0 && (type == SQLITE_FLOAT || type == SQLITE_INTEGER))
        return sqlite3_column_double(s, col_value);
    if (std::strcmp(k, kind_text) == 0 && type == SQLITE_TEXT) {
        const auto* txt = reinterpret_cast<const char*>(sqlite3_column_text(s, col_value));
        // The length comes from SQLite, so a text with a zero byte inside is read back whole.
        return std::string(txt, static_cast<std::size_t>(sqlite3_column_bytes(s, col_value)));
    }
    return {};  // a row this store did not write: read as if the key were missing
}

// Fills ?2 (the tag) and ?3 (the value) of the INSERT in put_now, which binds the key itself.
// False for a kind that has no tag; put_now then rolls the whole batch back.
bool bind_value(sqlite3_stmt* s, const value& v) {
    switch (v.type()) {
        case value::kind::boolean:
            sqlite3_bind_text(s, 2, kind_bool, -1, SQLITE_STATIC);
            return sqlite3_bind_int64(s, 3, v.as_bool() ? 1 : 0) == SQLITE_OK;
        case value::kind::integer:
            sqlite3_bind_text(s, 2, kind_int, -1, SQLITE_STATIC);
            return sqlite3_bind_int64(s, 3, v.as_int()) == SQLITE_OK;
        case value::kind::real:
            sqlite3_bind_text(s, 2, kind_real, -1, SQLITE_STATIC);
            return sqlite3_bind_double(s, 3, v.as_real()) == SQLITE_OK;
        case value::kind::text: {
            sqlite3_bind_text(s, 2, kind_text, -1, SQLITE_STATIC);
            const std::string t = v.as_text();
            // t is gone before the statement is stepped, so SQLite has to take its own copy; the
            // tags are constants and need none.
            return sqlite3_bind_text(s, 3, t.data(), static_cast<int>(t.size()), SQLITE_TRANSIENT) == SQLITE_OK;
        }
        default:
            return false;
    }
}

// A few words for the player on why a commit failed: never a path or a value.
std::string reason_for(int rc) {
    switch (rc & 0xFF) {
        case SQLITE_FULL:
            return "The device is full.";
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return "Another program is using the saved game.";
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_CANTOPEN:
        case SQLITE_AUTH:
            return "The saved game cannot be written.";
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
            return "The saved game is damaged.";
        default:
            return "The device could not write.";
    }
}

// A file that the owner alone can read, made before SQLite or a copy writes into it, so that it
// (and the journal, which SQLite gives the database file's mode) holds personal data safely.
void make_private(const std::string& file) {
    // O_EXCL leaves an existing file and its mode alone. A failure is passed over here, and the
    // open that follows decides.
    int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) ::close(fd);
}

// Syncing a file puts its bytes on disk; syncing its folder does the same for a rename inside it.
// The two copying functions here need both, the file before the rename and the folder after.
bool sync_file(const std::string& file, bool directory = false) {
    int fd = ::open(file.c_str(), (directory ? O_DIRECTORY : 0) | O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

std::string folder_of(const std::string& file) {
    const auto parent = std::filesystem::path(file).parent_path();
    // A bare file name has an empty parent, which could not be opened for the sync; "." stands for
    // the current folder.
    return parent.empty() ? std::string(".") : parent.string();
}

// Puts a whole copy of `from` at `to`: written beside it, synced, then renamed over it.
bool copy_durably(const std::string& from, const std::string& to) {
    const std::string tmp = to + "-restoring";
    std::error_code ec;
    // A leftover from an interrupted restore would make the exclusive create fail and would keep
    // its own mode.
    std::filesystem::remove(tmp, ec);
    make_private(tmp);
    int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    int out = ::open(tmp.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    bool ok = in >= 0 && out >= 0;
    char buf[1 << 16];
    while (ok) {
        const ssize_t n = ::read(in, buf, sizeof buf);
        if (n == 0) break;
        if (n < 0 && errno == EINTR) continue;
        // n is above zero or an error here. A short write counts as a failure too, so a partly
        // written copy is not renamed into place.
        ok = n > 0 && ::write(out, buf, static_cast<std::size_t>(n)) == n;
    }
    // Synced before the rename: otherwise a crash could leave the final name on a file whose bytes
    // never reached the disk.
    if (ok) ok = ::fsync(out) == 0;
    if (in >= 0) ::close(in);
    if (out >= 0) ::close(out);
    if (ok) ok = ::rename(tmp.c_str(), to.c_str()) == 0;
    if (!ok) std::filesystem::remove(tmp, ec);
    if (ok) sync_file(folder_of(to), true);
    return ok;
}

std::string mtime_utc(const std::string& file) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) return "at an unknown time";
    std::time_t t = st.st_mtime;
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[40];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S UTC", &tm);
    return buf;
}

}  // namespace

kv_store::~kv_store() {
    // The worker goes first, since the jobs still queued use db_.
    stop_worker();
    close();
}

void kv_store::close() {
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

bool kv_store::exec(const char* sql) {
    return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool kv_store::storable(const value& v) {
    const auto t = v.type();
    return t == value::kind::boolean || t == value::kind::integer || t == value::kind::real || t == value::kind::text;
}

// Opens `file` (an empty name means a database in memory), makes the table if needed, checks the
// content and fills cache_. On any result but ok db_ is null again, so the caller may attach anew.
// heal passes false for `create_private` when the file is already there.
kv_store::open_result kv_store::attach(const std::string& file, bool create_private) {
    if (create_private) make_private(file);
    const int flags = file.empty() ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_MEMORY
                                   : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    int rc = sqlite3_open_v2(file.empty() ? ":memory:" : file.c_str(), &db_, flags, nullptr);
    if (rc != SQLITE_OK) {
        std::fprintf(stderr, "wendrake: cannot open the store '%s': %s\n", file.c_str(),
                     db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
        // A failed open can still hand back a connection, which holds the message just printed and
        // has to be closed as well.
        close();
        return open_result::unavailable;
    }
    sqlite3_extended_result_codes(db_, 1);
    // Another program holding the file gets a few seconds before a commit reports the lock.
    sqlite3_busy_timeout(db_, 3000);
    // A rollback journal with full syncs: a commit is on disk when it returns, and a crash at
    // any point rolls back to the last whole commit.
    rc = sqlite3_exec(db_,
                      "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL;"
                      "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value)",
                      nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) {
        // The full check: the quick one does not compare the key index with the rows, and a
        // damaged index lets a save add a second row of a key that every start then misreads.
        statement check(db_, "PRAGMA integrity_check(1)");
        if (!check) {
            rc = sqlite3_errcode(db_);
        } else {
            rc = sqlite3_step(check.s);
            if (rc == SQLITE_ROW) {
                const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.s, 0));
                // The check reports damage as a row of text, not as a result code: a step that
                // succeeds may still carry a problem, and only "ok" counts.
                rc = verdict && std::strcmp(verdict, "ok") == 0 ? SQLITE_OK : SQLITE_CORRUPT;
            }
        }
    }
    if (rc == SQLITE_OK) {
        statement all(db_, "SELECT key, kind, value FROM kv");
        if (!all) {
            rc = sqlite3_errcode(db_);
        } else {
            cache_.clear();
            while ((rc = sqlite3_step(all.s)) == SQLITE_ROW) {
                const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(all.s, 0));
                value v = read_value(all.s, 1, 2);
                // A row that cannot be read is left out of the cache but stays in the file; a
                // later save under its key overwrites it.
                if (!k || v.is_absent()) continue;
                if (!cache_.emplace(k, std::move(v)).second) {
                    rc = SQLITE_CORRUPT;  // one key twice: which row is right cannot be told
                    break;
                }
            }
            // SQLITE_DONE means the rows ran out. Any other code, the duplicate's included, goes
            // on to the failure branch below.
            if (rc == SQLITE_DONE) rc = SQLITE_OK;
        }
    }
    if (rc != SQLITE_OK) {
        const bool damaged = means_damage(rc);
        if (!damaged)
            std::fprintf(stderr, "wendrake: cannot use the store '%s': %s\n", file.c_str(), sqlite3_errstr(rc));
        close();
        cache_.clear();
        return damaged ? open_result::damaged : open_result::unavailable;
    }
    return open_result::ok;
}

// Moves the damaged file aside, then tries the last good copy, then an empty store. True means db_
// is open on `file`, with restored_ set when the copy was used. After false db_ may still be open
// on the old file, when that could not be moved, so set_aside tests db_ as well.
bool kv_store::heal(const std::string& file, const std::string& why, std::int64_t now_ms) {
    namespace fs = std::filesystem;
    close();
    cache_.clear();
    std::string aside = file + ".damaged-" + utc_stamp(now_ms);
    std::error_code ec;
    // An earlier damaged file is not overwritten: the second one with the same stamp gets "-1",
    // the third "-2".
    for (int n = 1; fs::exists(aside, ec); ++n)
        aside = file + ".damaged-" + utc_stamp(now_ms) + "-" + std::to_string(n);
    fs::rename(file, aside, ec);
    if (ec) {
        std::fprintf(stderr, "wendrake: the store '%s' %s and cannot be moved aside (%s)\n", file.c_str(), why.c_str(),
                     ec.message().c_str());
        attach(file, false);  // left as it is; a file that cannot be read at all stays closed
        return false;
    }
    // A journal left beside the damaged file belongs to it, not to the store that replaces it.
    for (const char* side : {"-journal", "-wal", "-shm"}) {
        std::error_code ec2;
        if (fs::exists(file + side, ec2)) fs::rename(file + side, aside + side, ec2);
    }
    moved_aside_to_ = aside;
    const std::string copy = last_good_file(file);
    if (fs::exists(copy, ec)) {
        const std::string taken = mtime_utc(copy);
        if (copy_durably(copy, file) && attach(file, false) == open_result::ok) {
            restored_ = true;
            std::fprintf(stderr,
                         "wendrake: the store '%s' %s; it was moved to '%s' and the last good copy, taken %s, "
                         "was restored: that copy is older, so progress made since then is lost\n",
                         file.c_str(), why.c_str(), aside.c_str(), taken.c_str());
            return true;
        }
        close();
        // The copy may already be in place when attach rejects it; left there, it would make the
        // attach below fail in the same way.
        fs::remove(file, ec);  // only a copy of the kept last good copy
        std::fprintf(stderr, "wendrake: the last good copy '%s' cannot be used either\n", copy.c_str());
    }
    std::fprintf(stderr, "wendrake: the store '%s' %s; it was moved to '%s' and a new one started\n", file.c_str(),
                 why.c_str(), aside.c_str());
    return attach(file, true) == open_result::ok;
}

// Tries the file, heals it when damaged, and otherwise goes on in memory; null only when that
// cannot be opened either. The worker starts after attach, so the cache is loaded before a second
// thread exists. path_ is set only when the file is in use.
std::unique_ptr<kv_store> kv_store::open(const std::string& path, std::int64_t now_ms) {
    std::unique_ptr<kv_store> s(new kv_store());
    auto r = s->attach(path, true);
    if (r == open_result::damaged)
        r = s->heal(path, "could not be read", now_ms) ? open_result::ok : open_result::unavailable;
    if (r != open_result::ok) {
        std::fprintf(stderr, "wendrake: progress of this run will not be kept\n");
        std::string moved = s->moved_aside_to_;
        // A fresh object drops the connection heal may have left open on the old file, so this run
        // does not write to it.
        s.reset(new kv_store());
        s->moved_aside_to_ = moved;
        s->unavailable_ = true;
        if (s->attach("", false) != open_result::ok) return nullptr;
        s->start_worker();
        return s;
    }
    s->path_ = path;
    s->start_worker();
    return s;
}

std::unique_ptr<kv_store> kv_store::open_in_memory() {
    std::unique_ptr<kv_store> s(new kv_store());
    if (s->attach("", false) != open_result::ok) return nullptr;
    s->start_worker();
    return s;
}

// --- the worker

void kv_store::start_worker() {
    worker_ = std::thread([this] { work(); });
}

// Syncs before raising the flag, so staged values are queued and tried first. A store that open
// gave up has no worker yet, hence the joinable test.
void kv_store::stop_worker() {
    if (!worker_.joinable()) return;
    sync();
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    worker_.join();
}

void kv_store::work() {
    for (;;) {
        job j;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            // The wait ends with an empty queue only when stopping_ is set; jobs still queued are
            // run before the thread ends.
            if (queue_.empty()) return;
            j = std::move(queue_.front());
            queue_.pop_front();
        }
        bool ok = true;
        std::optional<std::string> failed;
        // A job is one of three things, tested in this order: a task, names to erase, or entries
        // to put.
        if (j.task) {
            j.task();
        } else if (!j.names.empty()) {
            ok = erase_now(j.names);
        } else {
            // A commit that failed goes again with this one, so that the file never holds a
            // later action without an earlier one.
            entries merged;
            if (carry_.empty()) {
                merged = std::move(j.put);
            } else {
                // Newer values replace carried ones in place: a=1, b=2 carried and b=3, c=4 put
                // give a=1, b=3, c=4. carry_ is copied, not moved, because a failed job with a
                // waiting caller must leave it as it was.
                merged = carry_;
                std::unordered_map<std::string, std::size_t> at;
                for (std::size_t i = 0; i < merged.size(); ++i) at.emplace(merged[i].first, i);
                for (auto& [k, v] : j.put) {
                    auto [it, fresh] = at.try_emplace(k, merged.size());
                    if (fresh)
                        merged.emplace_back(k, std::move(v));
                    else
                        merged[it->second].second = std::move(v);
                }
            }
            std::string reason;
            ok = put_now(merged, reason) || put_now(merged, reason);  // tried once more before it counts
            if (ok) {
                carry_.clear();
            } else if (!j.result) {
                // Only a commit nobody waits for is carried on and leaves a message for
                // take_failure. The caller of write gets false instead, and its entries are
                // dropped.
                carry_ = std::move(merged);
                failed = reason;
            }
        }
        {
            std::lock_guard lock(mutex_);
            // result points to a local of run_and_wait, which stays alive until finished_ reaches
            // its ticket; setting both under one lock lets the woken caller see the answer.
            // carrying_ mirrors carry_, which the worker uses without the lock, so that sync can
            // read it.
            if (j.result) *j.result = ok;
            if (failed) failure_ = failed;
            carrying_ = !carry_.empty();
            ++finished_;
        }
        done_.notify_all();
    }
}

// Tickets count jobs from 1, and one worker finishes them in order. With three jobs queued so far
// the next gets ticket 4, and finished_ >= 4 means that it and those before it are done.
std::uint64_t kv_store::enqueue(job j) {
    std::uint64_t ticket;
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(j));
        ticket = ++queued_;
    }
    wake_.notify_one();
    return ticket;
}

void kv_store::wait_for(std::uint64_t ticket) {
    std::unique_lock lock(mutex_);
    done_.wait(lock, [&] { return finished_ >= ticket; });
}

// Staged values are queued first, so they commit before this job. Must not be called on the
// worker, by a task or the write observer: it would wait for itself forever.
bool kv_store::run_and_wait(job j) {
    commit_staged();
    bool ok = false;
    j.result = &ok;
    wait_for(enqueue(std::move(j)));
    return ok;
}

// Since the call returns only after fn has run, fn may capture the caller's locals by reference.
// The rule against calling from the worker holds here too.
void kv_store::run_on_worker(std::function<void()> fn) {
    commit_staged();
    job j;
    j.task = std::move(fn);
    wait_for(enqueue(std::move(j)));
}

bool kv_store::put_now(const entries& e, std::string& reason) {
    if (!db_) return false;
    // IMMEDIATE takes the write lock at once, so a program holding the file is met here, after the
    // busy timeout, and not halfway through the rows.
    if (!exec("BEGIN IMMEDIATE")) {
        const int rc = sqlite3_extended_errcode(db_);
        std::fprintf(stderr, "wendrake: cannot save to the store: %s\n", sqlite3_errmsg(db_));
        reason = reason_for(rc);
        return false;
    }
    bool ok = true;
    {
        statement put(db_,
                      "INSERT INTO kv (key, kind, value) VALUES (?1, ?2, ?3) "
                      "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value");
        ok = static_cast<bool>(put);
        for (std::size_t i = 0; ok && i < e.size(); ++i) {
            sqlite3_reset(put.s);
            sqlite3_bind_text(put.s, 1, e[i].first.data(), static_cast<int>(e[i].first.size()), SQLITE_TRANSIENT);
            ok = bind_value(put.s, e[i].second) && sqlite3_step(put.s) == SQLITE_DONE;
            // The observer runs on the worker, inside the open transaction, and gets the number of
            // rows written so far; none of them is committed yet.
            if (ok && observer_) observer_(i + 1);
        }
    }
    if (ok) ok = exec("COMMIT");
    if (!ok) {
        // The code and message are read before ROLLBACK, which would replace them.
        const int rc = sqlite3_extended_errcode(db_);
        std::fprintf(stderr, "wendrake: cannot save to the store: %s\n", sqlite3_errmsg(db_));
        reason = reason_for(rc);
        exec("ROLLBACK");
    }
    return ok;
}

// The keys go in one transaction, all or none. A key without a row is no failure, since deleting
// nothing succeeds.
bool kv_store::erase_now(const std::vector<std::string>& keys) {
    if (!db_ || !exec("BEGIN IMMEDIATE")) return false;
    bool ok = true;
    {
        statement del(db_, "DELETE FROM kv WHERE key = ?1");
        ok = static_cast<bool>(del);
        for (std::size_t i = 0; ok && i < keys.size(); ++i) {
            sqlite3_reset(del.s);
            sqlite3_bind_text(del.s, 1, keys[i].data(), static_cast<int>(keys[i].size()), SQLITE_TRANSIENT);
            ok = sqlite3_step(del.s) == SQLITE_DONE;
        }
    }
    if (ok) ok = exec("COMMIT");
    if (!ok) exec("ROLLBACK");
    return ok;
}

// Runs as a job of its own, so no transaction of this connection is open. The copy is built under
// a temporary name and renamed over the old one only when whole and synced, so a failure leaves
// the previous copy in place; it is told on stderr alone.
void kv_store::keep_copy_now() {
    namespace fs = std::filesystem;
    const std::string dest = last_good_file(path_), tmp = dest + "-new";
    std::error_code ec;
    fs::remove(tmp, ec);
    fs::remove(tmp + "-journal", ec);
    make_private(tmp);
    sqlite3* copy = nullptr;
    int rc = sqlite3_open_v2(tmp.c_str(), &copy, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_backup* b = sqlite3_backup_init(copy, "main", db_, "main");
        if (b) {
            // -1 copies all pages in one step. The backup is finished whatever the step gave, to
            // free it, but an error of the step is the one kept.
            rc = sqlite3_backup_step(b, -1);
            if (rc == SQLITE_DONE) rc = SQLITE_OK;
            const int finish = sqlite3_backup_finish(b);
            if (rc == SQLITE_OK) rc = finish;
        } else {
            // sqlite3_backup_init leaves its error in the destination connection, not in db_.
            rc = sqlite3_errcode(copy);
        }
    }
    if (copy) sqlite3_close(copy);
    bool ok = rc == SQLITE_OK && sync_file(tmp);
    if (ok) {
        fs::rename(tmp, dest, ec);
        ok = !ec;
        if (ok) sync_file(folder_of(dest), true);
    }
    if (!ok) {
        std::fprintf(stderr, "wendrake: cannot keep a copy of the store in '%s': %s\n", dest.c_str(),
                     ec ? ec.message().c_str() : sqlite3_errstr(rc));
        fs::remove(tmp, ec);
    }
}

// --- the game thread's side

void kv_store::stage(const entries& e) {
    // get shows a staged value at once, before it is on disk. staged_index_ holds the place of
    // each key in staged_, so a=1, b=2, a=3 are staged as a=3, b=2. Unlike write, this skips a
    // value that cannot be stored and goes on with the others.
    for (const auto& [k, v] : e) {
        if (!storable(v)) {
            std::fprintf(stderr, "wendrake: the store keeps no value of this kind (key '%s'); it was not saved\n",
                         k.c_str());
            continue;
        }
        cache_.insert_or_assign(k, v);
        auto [at, fresh] = staged_index_.try_emplace(k, staged_.size());
        if (fresh)
            staged_.emplace_back(k, v);
        else
            staged_[at->second].second = v;
    }
}

void kv_store::commit_staged() {
    if (staged_.empty()) return;
    job j;
    j.put = std::move(staged_);
    // A moved-from vector need not be empty, and the old positions would point past the end of the
    // next batch.
    staged_.clear();
    staged_index_.clear();
    enqueue(std::move(j));
}

// Waits for the newest ticket, and so for all that was queued before. False means that entries of
// a failed commit are still carried; a failed write does not show here.
bool kv_store::sync() {
    commit_staged();
    std::uint64_t ticket;
    {
        std::lock_guard lock(mutex_);
        ticket = queued_;
    }
    wait_for(ticket);
    std::lock_guard lock(mutex_);
    return !carrying_;
}

std::optional<std::string> kv_store::take_failure() {
    std::lock_guard lock(mutex_);
    auto f = std::move(failure_);
    // Moving out of an optional leaves it engaged, so without the reset the next call would report
    // a failure again.
    failure_.reset();
    return f;
}

// One value that cannot be stored refuses the whole batch before anything is queued. The cache
// follows only after the commit, so a failed write leaves what get answers as it was.
bool kv_store::write(const entries& e) {
    for (const auto& [k, v] : e) {
        if (!storable(v)) {
            std::fprintf(stderr, "wendrake: the store keeps no value of this kind (key '%s'); nothing was saved\n",
                         k.c_str());
            return false;
        }
    }
    job j;
    j.put = e;
    const bool ok = run_and_wait(std::move(j));
    if (ok)
        for (const auto& [k, v] : e) cache_.insert_or_assign(k, v);
    return ok;
}

bool kv_store::erase(const std::vector<std::string>& keys) {
    job j;
    j.names = keys;
    const bool ok = run_and_wait(std::move(j));
    if (ok)
        for (const auto& k : keys) {
            auto it = cache_.find(k);
            if (it != cache_.end()) cache_.erase(it);
        }
    return ok;
}

bool kv_store::set_aside(const std::string& why, std::int64_t now_ms) {
    if (in_memory()) return false;
    bool restored = false;
    run_on_worker([&] {
        carry_.clear();  // what was queued for the damaged file stays with it
        // When heal fails but has reopened the old file, the store goes on with that; only a null
        // db_ calls for memory.
        if (!heal(path_, why, now_ms) && !db_) {
            // Neither moved nor reopened: go on in memory rather than on nothing.
            unavailable_ = true;
            attach("", false);
        }
        restored = restored_;
    });
    // Cleared after the task has ended, since the task reads path_ on the worker.
    if (unavailable_) path_.clear();
    return restored;
}

// Does not wait. Values staged so far are queued ahead of the copy, so it holds them if their
// commit succeeds.
void kv_store::keep_last_good_copy() {
    if (in_memory()) return;
    commit_staged();
    job j;
    j.task = [this] { keep_copy_now(); };
    enqueue(std::move(j));
}

void kv_store::set_pages_pragma(const char* name, int pages) {
    const std::string sql = std::string("PRAGMA ") + name + "=" + std::to_string(pages < 1 ? 1 : pages);
    run_on_worker([&] {
        if (db_) exec(sql.c_str());
    });
}

void kv_store::set_cache_pages(int pages) {
    set_pages_pragma("cache_size", pages);
}

void kv_store::set_page_limit(int pages) {
    // A save that needs more pages than this fails with SQLITE_FULL, which reason_for words as a
    // full device.
    set_pages_pragma("max_page_count", pages);
}

void kv_store::set_write_observer(std::function<void(std::size_t)> fn) {
    // Set on the worker, the thread that calls it, so it needs no lock and cannot change in the
    // middle of a commit.
    run_on_worker([&] { observer_ = std::move(fn); });
}

// Takes no lock, because cache_ belongs to the game thread: call it from there. A missing key
// gives an absent value.
value kv_store::get(std::string_view key) const {
    auto it = cache_.find(key);
    return it == cache_.end() ? value() : it->second;
}

bool kv_store::contains(std::string_view key) const {
    return cache_.find(key) != cache_.end();
}

// Lists the cache, so staged keys that are not yet on disk are included.
std::vector<std::string> kv_store::keys() const {
    std::vector<std::string> out;
    out.reserve(cache_.size());
    for (const auto& [k, v] : cache_) out.push_back(k);
    return out;
}

}  // namespace engine
