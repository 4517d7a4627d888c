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
    rc &= 0xFF;
    return rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT || rc == SQLITE_ERROR || rc == SQLITE_FORMAT ||
           rc == SQLITE_MISMATCH || rc == SQLITE_SCHEMA;
}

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
    const int type = sqlite3_column_type(s, col_value);
    if (!k) return {};
    if (std::strcmp(k, kind_bool) == 0 && type == SQLITE_INTEGER) return sqlite3_column_int64(s, col_value) != 0;
    if (std::strcmp(k, kind_int) == 0 && type == SQLITE_INTEGER)
        return static_cast<long long>(sqlite3_column_int64(s, col_value));
    if (std::strcmp(k, kind_real) == 0 && (type == SQLITE_FLOAT || type == SQLITE_INTEGER))
        return sqlite3_column_double(s, col_value);
    if (std::strcmp(k, kind_text) == 0 && type == SQLITE_TEXT) {
        const auto* txt = reinterpret_cast<const char*>(sqlite3_column_text(s, col_value));
        return std::string(txt, static_cast<std::size_t>(sqlite3_column_bytes(s, col_value)));
    }
    return {};  // a row this store did not write: read as if the key were missing
}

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
            return sqlite3_bind_text(s, 3, t.data(), static_cast<int>(t.size()), SQLITE_TRANSIENT) == SQLITE_OK;
        }
        default:
            return false;
    }
}

}  // namespace

kv_store::~kv_store() {
    close();
}

void kv_store::close() {
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

bool kv_store::exec(const char* sql) {
    return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

kv_store::open_result kv_store::attach(const std::string& file, bool create_private) {
    if (create_private) {
        // The store holds personal data: make the file before SQLite does, so that it (and the
        // journal, which SQLite gives the database file's mode) is the owner's only.
        int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0) ::close(fd);
    }
    const int flags = file.empty() ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_MEMORY
                                   : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    int rc = sqlite3_open_v2(file.empty() ? ":memory:" : file.c_str(), &db_, flags, nullptr);
    if (rc != SQLITE_OK) {
        std::fprintf(stderr, "wendrake: cannot open the store '%s': %s\n", file.c_str(),
                     db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
        close();
        return open_result::unavailable;
    }
    sqlite3_extended_result_codes(db_, 1);
    // A rollback journal with full syncs: a commit is on disk when it returns, and a crash at
    // any point rolls back to the last whole commit.
    rc = sqlite3_exec(db_,
                      "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL;"
                      "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value)",
                      nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) {
        statement check(db_, "PRAGMA quick_check");
        if (!check) {
            rc = sqlite3_errcode(db_);
        } else {
            rc = sqlite3_step(check.s);
            if (rc == SQLITE_ROW) {
                const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.s, 0));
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
                if (k && !v.is_absent()) cache_.emplace(k, std::move(v));
            }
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

std::unique_ptr<kv_store> kv_store::open(const std::string& path, std::int64_t now_ms) {
    std::unique_ptr<kv_store> s(new kv_store());
    auto r = s->attach(path, true);
    if (r == open_result::damaged) {
        namespace fs = std::filesystem;
        std::string aside = path + ".damaged-" + utc_stamp(now_ms);
        std::error_code ec;
        for (int n = 1; fs::exists(aside, ec); ++n)
            aside = path + ".damaged-" + utc_stamp(now_ms) + "-" + std::to_string(n);
        fs::rename(path, aside, ec);
        if (ec) {
            std::fprintf(stderr,
                         "wendrake: the store '%s' is damaged and cannot be moved aside (%s); this run keeps "
                         "its progress in memory only\n",
                         path.c_str(), ec.message().c_str());
            r = open_result::unavailable;
        } else {
            // A journal left beside the damaged file belongs to it, not to the new store.
            for (const char* side : {"-journal", "-wal", "-shm"}) {
                std::error_code ec2;
                if (fs::exists(path + side, ec2)) fs::rename(path + side, aside + side, ec2);
            }
            std::fprintf(stderr,
                         "wendrake: the store '%s' could not be read; it was moved to '%s' and a new one "
                         "started\n",
                         path.c_str(), aside.c_str());
            s->moved_aside_to_ = aside;
            r = s->attach(path, true);
        }
    }
    if (r != open_result::ok) {
        std::fprintf(stderr, "wendrake: progress of this run will not be kept\n");
        std::string moved = s->moved_aside_to_;
        s.reset(new kv_store());
        s->moved_aside_to_ = moved;
        if (s->attach("", false) != open_result::ok) return nullptr;
        return s;
    }
    s->path_ = path;
    return s;
}

std::unique_ptr<kv_store> kv_store::open_in_memory() {
    std::unique_ptr<kv_store> s(new kv_store());
    if (s->attach("", false) != open_result::ok) return nullptr;
    return s;
}

void kv_store::set_cache_pages(int pages) {
    if (!db_) return;
    const std::string sql = "PRAGMA cache_size=" + std::to_string(pages < 1 ? 1 : pages);
    exec(sql.c_str());
}

value kv_store::get(std::string_view key) const {
    auto it = cache_.find(key);
    return it == cache_.end() ? value() : it->second;
}

bool kv_store::contains(std::string_view key) const {
    return cache_.find(key) != cache_.end();
}

std::vector<std::string> kv_store::keys() const {
    std::vector<std::string> out;
    out.reserve(cache_.size());
    for (const auto& [k, v] : cache_) out.push_back(k);
    return out;
}

bool kv_store::write(const entries& e) {
    if (!db_) return false;
    for (const auto& [k, v] : e) {
        const auto t = v.type();
        if (t != value::kind::boolean && t != value::kind::integer && t != value::kind::real &&
            t != value::kind::text) {
            std::fprintf(stderr, "wendrake: the store keeps no value of this kind (key '%s'); nothing was saved\n",
                         k.c_str());
            return false;
        }
    }
    if (!exec("BEGIN IMMEDIATE")) {
        std::fprintf(stderr, "wendrake: cannot save to the store: %s\n", sqlite3_errmsg(db_));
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
            if (ok && observer_) observer_(i + 1);
        }
    }
    if (ok) ok = exec("COMMIT");
    if (!ok) {
        std::fprintf(stderr, "wendrake: cannot save to the store: %s\n", sqlite3_errmsg(db_));
        exec("ROLLBACK");
        return false;
    }
    for (const auto& [k, v] : e) {
        auto it = cache_.find(k);
        if (it == cache_.end())
            cache_.emplace(k, v);
        else
            it->second = v;
    }
    return true;
}

bool kv_store::erase(const std::vector<std::string>& keys) {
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
    if (!ok) {
        exec("ROLLBACK");
        return false;
    }
    for (const auto& k : keys) {
        auto it = cache_.find(k);
        if (it != cache_.end()) cache_.erase(it);
    }
    return true;
}

}  // namespace engine
