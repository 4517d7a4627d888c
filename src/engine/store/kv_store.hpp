#pragma once
// A persistent key-value store of typed values (boolean, integer, real, text) in one SQLite file.
// Each write is one transaction, so a crash leaves either all of a write or none of it, and a
// write never touches a key it does not name. Reads come from a copy kept in memory.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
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
    // A file that is not a usable store is moved aside to "<path>.damaged-<UTC stamp>" (a line
    // on stderr says so) and a new store takes its place; `now_ms` gives the stamp. When the
    // file cannot be opened at all (no permission, locked, no such folder) the store lives in
    // memory for this run, the file is left alone, and a line on stderr says so.
    static std::unique_ptr<kv_store> open(const std::string& path, std::int64_t now_ms);
    // A store that lasts as long as the object; nothing reaches a disk.
    static std::unique_ptr<kv_store> open_in_memory();

    ~kv_store();
    kv_store(const kv_store&) = delete;
    kv_store& operator=(const kv_store&) = delete;

    // Absent for a key the store does not hold.
    value get(std::string_view key) const;
    bool contains(std::string_view key) const;
    std::size_t size() const { return cache_.size(); }
    std::vector<std::string> keys() const;

    // Writes every entry in one transaction and makes it durable before it returns. Only
    // booleans, integers, reals and texts can be stored; anything else (or a failing disk)
    // fails the whole write: nothing changes, false comes back and stderr says why.
    bool write(const entries& e);
    // Removes keys in one transaction.
    bool erase(const std::vector<std::string>& keys);

    // How many pages of the file the connection keeps in memory. With a small cache a large
    // write spills into the file before it commits, and only the journal can undo it.
    void set_cache_pages(int pages);
    // Called inside a write's transaction after each entry is written, with the count so far.
    // Tests use it to stop a process at a chosen point of a save.
    void set_write_observer(std::function<void(std::size_t)> fn) { observer_ = std::move(fn); }

    // Where the store lives ("" in memory) and where a damaged file was moved ("" if none was).
    const std::string& path() const { return path_; }
    const std::string& moved_aside_to() const { return moved_aside_to_; }
    bool in_memory() const { return path_.empty(); }

private:
    kv_store() = default;
    enum class open_result { ok, damaged, unavailable };
    open_result attach(const std::string& file, bool create_private);
    bool exec(const char* sql);
    void close();

    sqlite3* db_ = nullptr;
    std::string path_, moved_aside_to_;
    std::unordered_map<std::string, value, string_hash, std::equal_to<>> cache_;
    std::function<void(std::size_t)> observer_;
};

}  // namespace engine
