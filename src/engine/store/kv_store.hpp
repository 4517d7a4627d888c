#pragma once
// A persistent key-value store of typed values (boolean, integer, real, text) in one SQLite file.
// Each commit is one transaction, so a crash leaves either all of a commit or none of it, and a
// commit never touches a key it does not name. Reads come from a copy kept in memory, which
// shows every change at once; the file is written by the store's own worker thread, commit after
// commit in the order they were made, so the caller never waits on the disk unless it asks to.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/bag.hpp"
#include "engine/value.hpp"

struct sqlite3;

namespace engine {

class kv_store {
public:
    using entries = std::vector<std::pair<std::string, value>>;

    // Opens the store at `path`, creating it (readable by its owner only) when there is none.
    // The file must pass SQLite's full integrity check and hold each key once. A file that does
    // not is moved aside to "<path>.damaged-<UTC stamp>" (never deleted) and the last good copy
    // (`last_good_file`) takes its place, or a new store when there is no usable copy; a line on
    // stderr says which, and that a restored copy is older. `now_ms` gives the stamp. When the
    // file cannot be opened at all (no permission, locked past the busy timeout, no such folder)
    // the store lives in memory for this run, the file is left alone, and a line on stderr says so.
    static std::unique_ptr<kv_store> open(const std::string& path, std::int64_t now_ms);
    // A store that lasts as long as the object; nothing reaches a disk.
    static std::unique_ptr<kv_store> open_in_memory();
    // Where the last good copy of the store at `path` is kept.
    static std::string last_good_file(const std::string& path) { return path + ".last-good"; }

    // Writes whatever is still queued before it goes.
    ~kv_store();
    kv_store(const kv_store&) = delete;
    kv_store& operator=(const kv_store&) = delete;

    // Absent for a key the store does not hold.
    value get(std::string_view key) const;
    bool contains(std::string_view key) const;
    std::size_t size() const { return cache_.size(); }
    std::vector<std::string> keys() const;

    // Adds entries to the open commit; reads show them at once. A later value of a key replaces
    // an earlier one. Only booleans, integers, reals and texts can be stored: an entry of any
    // other kind is dropped with a line on stderr.
    void stage(const entries& e);
    // Closes the open commit and queues it for the worker; returns at once.
    void commit_staged();
    // Commits what is staged and waits until every queued commit has been written; false when
    // some of it could not be (it stays queued and goes with the next commit).
    bool sync();
    // The few words for a player of the last commit that failed even when tried again, once per
    // failure; nothing when every commit since the last call was written.
    std::optional<std::string> take_failure();

    // Writes every entry in one transaction, after everything queued before it, and returns once
    // it is durable. Anything but a boolean, integer, real or text (or a failing disk) fails the
    // whole write: nothing changes, false comes back and stderr says why.
    bool write(const entries& e);
    // Removes keys in one transaction, after everything queued before it.
    bool erase(const std::vector<std::string>& keys);

    // Moves the file aside as damaged, `why` saying how (for the stderr line), and puts the last
    // good copy in its place, or a new store when there is none; the store then reads what it
    // holds. True when a copy was restored.
    bool set_aside(const std::string& why, std::int64_t now_ms);
    // Queues a copy of the store as it stands after the queued commits into `last_good_file`,
    // replacing the one before only once the new one is whole.
    void keep_last_good_copy();

    // How many pages of the file the connection keeps in memory. With a small cache a large
    // write spills into the file before it commits, and only the journal can undo it.
    void set_cache_pages(int pages);
    // How many pages the file may grow to: a full disk, as SQLite sees one.
    void set_page_limit(int pages);
    // Called inside a commit's transaction after each entry is written, with the count so far,
    // on the worker thread. Tests use it to stop a process at a chosen point of a save.
    void set_write_observer(std::function<void(std::size_t)> fn);

    // Where the store lives ("" in memory), where a damaged file was moved ("" if none was) and
    // whether the last good copy replaced it.
    const std::string& path() const { return path_; }
    const std::string& moved_aside_to() const { return moved_aside_to_; }
    bool restored_last_good() const { return restored_; }
    bool in_memory() const { return path_.empty(); }
    // The file could not be opened, so this run keeps its progress in memory only.
    bool unavailable() const { return unavailable_; }

private:
    kv_store() = default;
    enum class open_result { ok, damaged, unavailable };
    open_result attach(const std::string& file, bool create_private);
    bool heal(const std::string& file, const std::string& why, std::int64_t now_ms);
    bool exec(const char* sql);
    void close();

    // What the worker does, in queue order.
    struct job {
        entries put;                     // a commit, when `names` and `task` are empty
        std::vector<std::string> names;  // keys to remove
        std::function<void()> task;      // anything else that must run between commits
        bool* result = nullptr;          // where a waiting caller wants the outcome
    };
    void start_worker();
    void stop_worker();
    void work();
    std::uint64_t enqueue(job j);
    void wait_for(std::uint64_t ticket);
    bool run_and_wait(job j);  // after what is staged; the job's outcome
    void run_on_worker(std::function<void()> fn);
    bool put_now(const entries& e, std::string& reason);
    bool erase_now(const std::vector<std::string>& keys);
    void keep_copy_now();
    void set_pages_pragma(const char* name, int pages);
    static bool storable(const value& v);

    sqlite3* db_ = nullptr;  // the worker's alone once it runs
    std::string path_, moved_aside_to_;
    bool restored_ = false, unavailable_ = false;
    std::unordered_map<std::string, value, string_hash, std::equal_to<>> cache_;
    entries staged_;
    std::unordered_map<std::string, std::size_t> staged_index_;
    std::function<void(std::size_t)> observer_;

    std::thread worker_;
    std::mutex mutex_;
    std::condition_variable wake_, done_;
    std::deque<job> queue_;
    std::uint64_t queued_ = 0, finished_ = 0;
    bool stopping_ = false, carrying_ = false;
    std::optional<std::string> failure_;
    entries carry_;  // the worker's: a commit that failed, to go with the next one
};

}  // namespace engine
