/*
 * Wraps libpq so that SQL goes in as strings and failures come out as pg_error. exec lends the
 * parameters to libpq as C pointers, throws on a failed result and hands a good one to pg_rows,
 * which frees it. Threads get their connection from pg_pool::take as a lease, whose destructor
 * returns it through give_back. The idle list and the lent count share one mutex, while checking
 * and opening connections, which can be slow, run outside it.
 */
#include "pg_connection.hpp"

#include <libpq-fe.h>

namespace cloud_service {

namespace {

// libpq's own types under the names the header forward-declares.
PGresult* raw(pg_result* r) {
    return reinterpret_cast<PGresult*>(r);
}
PGconn* raw(pg_conn* c) {
    return reinterpret_cast<PGconn*>(c);
}

}  // namespace

pg_rows::~pg_rows() {
    // Null after a move, when the new owner clears the result.
    if (r_) PQclear(raw(r_));
}
int pg_rows::size() const {
    return PQntuples(raw(r_));
}
std::string pg_rows::text(int row, int col) const {
    return std::string(PQgetvalue(raw(r_), row, col), static_cast<std::size_t>(PQgetlength(raw(r_), row, col)));
}
std::int64_t pg_rows::number(int row, int col) const {
    // A NULL field arrives as an empty text, on which stoll throws std::invalid_argument rather
    // than pg_error; ask null() first where a column may be NULL.
    return std::stoll(PQgetvalue(raw(r_), row, col));
}
bool pg_rows::null(int row, int col) const {
    return PQgetisnull(raw(r_), row, col) != 0;
}
std::int64_t pg_rows::changed() const {
    const char* n = PQcmdTuples(raw(r_));
    // The count comes as text: "3" after an UPDATE of three rows, empty for a command such as
    // BEGIN, which counts as 0.
    return n && *n ? std::stoll(n) : 0;
}

pg_connection::pg_connection(const std::string& url) {
    PGconn* c = PQconnectdb(url.c_str());
    c_ = reinterpret_cast<pg_conn*>(c);
    if (!c || PQstatus(c) != CONNECTION_OK) {
        // The message names the host and the user, never the password.
        std::string why = c ? PQerrorMessage(c) : "out of memory";
        // libpq hands back an object even for a failed attempt. It is freed here because the
        // destructor does not run when a constructor throws, and only after its message was
        // copied.
        if (c) PQfinish(c);
        c_ = nullptr;
        while (!why.empty() && (why.back() == '\n' || why.back() == ' ')) why.pop_back();
        throw pg_error("", "cannot reach the database: " + why);
    }
    // By default libpq prints notices to stderr, for instance for each table that CREATE TABLE IF
    // NOT EXISTS finds in place.
    PQsetNoticeProcessor(
        c, [](void*, const char*) {}, nullptr);
}

pg_connection::~pg_connection() {
    if (c_) PQfinish(raw(c_));
}

pg_rows pg_connection::exec(const std::string& sql, const std::vector<pg_param>& params) {
    std::vector<const char*> values;
    std::vector<int> lengths;
    values.reserve(params.size());
    for (const auto& p : params) {
        // Text parameters end at their first NUL: a value holding one would be cut, not stored.
        if (p && p->find('\0') != std::string::npos) throw pg_error("22021", "a text holding a NUL character");
        // These pointers reach into `params`, which outlives the call; a null pointer binds NULL.
        values.push_back(p ? p->c_str() : nullptr);
        lengths.push_back(p ? static_cast<int>(p->size()) : 0);
    }
    // Statements without values may be several at once (the schema); those with values are one each.
    PGresult* r = params.empty() ? PQexec(raw(c_), sql.c_str())
                                 : PQexecParams(raw(c_), sql.c_str(), static_cast<int>(params.size()), nullptr,
                                                values.data(), lengths.data(), nullptr, 0);
    const auto status = r ? PQresultStatus(r) : PGRES_FATAL_ERROR;
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
        const char* state = r ? PQresultErrorField(r, PG_DIAG_SQLSTATE) : nullptr;
        // The state and the message live inside the result, so both are copied into the exception
        // before PQclear. Without a result the connection holds the message.
        pg_error e(state ? state : "", r ? PQresultErrorMessage(r) : PQerrorMessage(raw(c_)));
        if (r) PQclear(r);
        throw e;
    }
    return pg_rows(reinterpret_cast<pg_result*>(r));
}

bool pg_connection::healthy() {
    if (PQstatus(raw(c_)) == CONNECTION_OK) return true;
    // Reconnects with the same settings and blocks meanwhile. The new session has lost what the
    // old one had set up, such as a LISTEN.
    PQreset(raw(c_));
    return PQstatus(raw(c_)) == CONNECTION_OK;
}

int pg_connection::socket() const {
    return PQsocket(raw(c_));
}

std::vector<std::string> pg_connection::notifications() {
    std::vector<std::string> out;
    if (!PQconsumeInput(raw(c_))) throw pg_error("", PQerrorMessage(raw(c_)));
    while (PGnotify* n = PQnotifies(raw(c_))) {
        out.emplace_back(n->extra ? n->extra : "");
        PQfreemem(n);
    }
    return out;
}

pg_transaction::~pg_transaction() {
    if (!open_) return;
    try {
        // Also reached when COMMIT itself threw, since open_ is cleared only after it succeeds.
        c_.exec("ROLLBACK");
    } catch (const pg_error&) {
        // A broken connection has no transaction left to roll back.
    }
}

pg_pool::~pg_pool() = default;

pg_pool::lease pg_pool::take() {
    std::unique_lock lock(mutex_);
    freed_.wait(lock, [&] { return !idle_.empty() || lent_ < size_; });
    // The place is claimed before the lock goes, so threads connecting at the same time cannot
    // pass size_: with size 4 and 3 lent, one caller opens the fourth and the next waits.
    ++lent_;
    std::unique_ptr<pg_connection> c;
    if (!idle_.empty()) {
        c = std::move(idle_.back());
        idle_.pop_back();
    }
    lock.unlock();
    try {
        if (c && !c->healthy()) c.reset();
        if (!c) c = std::make_unique<pg_connection>(url_);
    } catch (...) {
        // Frees the claimed place without a connection; otherwise each failed attempt would shrink
        // the pool by one for good.
        give_back(nullptr);
        throw;
    }
    return lease(*this, std::move(c));
}

void pg_pool::give_back(std::unique_ptr<pg_connection> c) {
    {
        std::lock_guard lock(mutex_);
        --lent_;
        if (c) idle_.push_back(std::move(c));
    }
    freed_.notify_one();
}

}  // namespace cloud_service
