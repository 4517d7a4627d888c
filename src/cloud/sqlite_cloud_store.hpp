#pragma once
// The cloud store kept in one SQLite file that several game processes on one machine share. The
// file is in WAL mode and readable by its owner only; every read-check-write is one immediate
// transaction, so two processes that write one match at once are put one after the other and the
// second is checked against what the first stored. Calls run on the caller's thread and block on
// the file: the embedded client runs them on its worker thread.
//
// A file that is not a store of this kind (another program's database, a damaged file) is left
// alone: the store says so once on stderr and every call fails as unavailable.
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "cloud/cloud_request.hpp"

struct sqlite3;

namespace cloud {

class sqlite_cloud_store {
public:
    struct options {
        std::string path;
        std::function<std::int64_t()> now_ms;  // creation times; the system clock when empty
        bool read_only = false;                // look, never create or change (the listing)
    };

    explicit sqlite_cloud_store(options opts);
    ~sqlite_cloud_store();
    sqlite_cloud_store(const sqlite_cloud_store&) = delete;
    sqlite_cloud_store& operator=(const sqlite_cloud_store&) = delete;

    bool usable() const { return db_ != nullptr; }
    const std::string& path() const { return opts_.path; }

    // Checks and executes one call; a write with the idempotency key of an earlier write of the
    // same caller answers that write's answer and changes nothing.
    outcome execute(request r);

    // The messages to `user` kept after `after_sequence`, oldest first; empty on any failure.
    std::vector<push_message> pushes_after(const std::string& user, std::int64_t after_sequence);
    // The sequence of the newest message kept (0 with none), or -1 when the file cannot be read.
    std::int64_t last_push_sequence();

    // Every stored match, newest first.
    std::vector<stored_document> all_matches();
    // Every stored match, newest first, handed to `each` as it is read: its id, its creation time
    // and the text of its document as stored. Nothing is kept between rows. False when the file
    // could not be read to its end.
    using match_row = std::function<void(const std::string& id, std::int64_t created_at_ms, std::string_view body)>;
    bool each_match(const match_row& each);
    // SQLite's own verdict on the file: "ok" when it is sound.
    std::string integrity_check();

private:
    class storage;
    bool open();
    std::int64_t now() const;
    // Says once on stderr that the document `id` cannot be read and is left out of answers.
    void tell_unreadable(const std::string& id);

    options opts_;
    sqlite3* db_ = nullptr;
    std::set<std::string> told_unreadable_;
};

}  // namespace cloud
