#pragma once
// A thin layer over libpq: a connection whose statements take every value as a bound parameter,
// results that free themselves, and a small pool the service's request threads share.
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

struct pg_conn;
struct pg_result;

namespace cloud_service {

// A failed statement, with PostgreSQL's five-character SQLSTATE ("" when the connection broke).
struct pg_error : std::runtime_error {
    pg_error(std::string state, const std::string& what) : std::runtime_error(what), sqlstate(std::move(state)) {}
    std::string sqlstate;
    bool unique_violation() const { return sqlstate == "23505"; }
};

class pg_rows {
public:
    explicit pg_rows(pg_result* r) : r_(r) {}
    ~pg_rows();
    pg_rows(pg_rows&& o) noexcept : r_(o.r_) { o.r_ = nullptr; }
    pg_rows(const pg_rows&) = delete;
    pg_rows& operator=(const pg_rows&) = delete;

    int size() const;
    std::string text(int row, int col) const;
    std::int64_t number(int row, int col) const;
    bool null(int row, int col) const;
    // Rows a command changed.
    std::int64_t changed() const;

private:
    pg_result* r_;
};

using pg_param = std::optional<std::string>;  // nullopt binds NULL

class pg_connection {
public:
    // Throws pg_error when the database cannot be reached.
    explicit pg_connection(const std::string& url);
    ~pg_connection();
    pg_connection(const pg_connection&) = delete;
    pg_connection& operator=(const pg_connection&) = delete;

    pg_rows exec(const std::string& sql, const std::vector<pg_param>& params = {});
    // Whether the connection still works; tries one reset when it does not.
    bool healthy();
    int socket() const;
    // Reads what has arrived; the channel payloads of the notifications among it.
    std::vector<std::string> notifications();

private:
    pg_conn* c_ = nullptr;
};

// A transaction that rolls back unless it was committed.
class pg_transaction {
public:
    explicit pg_transaction(pg_connection& c) : c_(c) { c_.exec("BEGIN"); }
    ~pg_transaction();
    pg_transaction(const pg_transaction&) = delete;
    pg_transaction& operator=(const pg_transaction&) = delete;
    void commit() {
        c_.exec("COMMIT");
        open_ = false;
    }

private:
    pg_connection& c_;
    bool open_ = true;
};

class pg_pool {
public:
    pg_pool(std::string url, int size) : url_(std::move(url)), size_(size) {}
    ~pg_pool();

    class lease {
    public:
        lease(pg_pool& p, std::unique_ptr<pg_connection> c) : p_(p), c_(std::move(c)) {}
        ~lease() { p_.give_back(std::move(c_)); }
        lease(const lease&) = delete;
        lease& operator=(const lease&) = delete;
        pg_connection& operator*() { return *c_; }
        pg_connection* operator->() { return c_.get(); }

    private:
        pg_pool& p_;
        std::unique_ptr<pg_connection> c_;
    };

    // A working connection; waits for one while all are lent. Throws pg_error when the database
    // cannot be reached.
    lease take();

private:
    void give_back(std::unique_ptr<pg_connection> c);

    std::string url_;
    int size_;
    int lent_ = 0;
    std::mutex mutex_;
    std::condition_variable freed_;
    std::vector<std::unique_ptr<pg_connection>> idle_;
};

}  // namespace cloud_service
