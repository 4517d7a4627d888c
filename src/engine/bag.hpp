/*
 * Holds named values in one hash map and reads them back through typed getters that take a
 * fallback. Each typed getter goes through get(), which returns a default-built value for an
 * absent key and inserts nothing, so reading never makes has() true. Lookups work on string views,
 * and an owned string is built only when set() stores a new key.
 */
#pragma once
// A key-to-value bag: a key reads as absent until it is first written.
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/value.hpp"

namespace engine {

struct string_hash {
    using is_transparent = void;
    // A std::string converts to a view here, so stored keys and looked-up views hash alike.
    std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
};

class bag {
public:
    value get(std::string_view key) const {
        auto it = values_.find(key);
        return it == values_.end() ? value() : it->second;
    }
    void set(std::string_view key, value v) {
        auto it = values_.find(key);
        if (it == values_.end())
            values_.emplace(std::string(key), std::move(v));
        else
            it->second = std::move(v);
    }
    bool has(std::string_view key) const { return values_.find(key) != values_.end(); }

    bool get_bool(std::string_view key, bool def = false) const { return get(key).as_bool(def); }
    std::int64_t get_int(std::string_view key, std::int64_t def = 0) const { return get(key).as_int(def); }
    double get_real(std::string_view key, double def = 0.0) const { return get(key).as_real(def); }
    std::string get_text(std::string_view key, std::string_view def = "") const { return get(key).as_text(def); }
    std::shared_ptr<list> get_list(std::string_view key) const { return get(key).as_list(); }
    std::shared_ptr<record> get_record(std::string_view key) const { return get(key).as_record(); }

    std::size_t size() const { return values_.size(); }
    const std::unordered_map<std::string, value, string_hash, std::equal_to<>>& entries() const { return values_; }
    // Only for tests: the running game never clears its bag.
    void clear() { values_.clear(); }

private:
    std::unordered_map<std::string, value, string_hash, std::equal_to<>> values_;
};

// Builds a family key such as level_<path>_words_<level> from its texts and numbers.
template <class... Parts>
std::string key(const Parts&... parts) {
    // The parts are streamed in order with nothing put between them: key("level_", 3, "_words")
    // gives level_3_words.
    std::ostringstream out;
    (out << ... << parts);
    return out.str();
}

}  // namespace engine
