#pragma once
// The query model of the cloud store: equality, inequality and membership tests on named fields,
// joined by and and or, with a page size, an offset and an order. A query is data: it travels as
// JSON and each form of the store turns it into its own bound statement, never into query text
// made from its values.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "cloud/cloud_result.hpp"

namespace cloud {

struct query {
    enum class kind { equals, not_equals, in_list, all_of, any_of };
    kind test = kind::equals;
    std::string field;         // the tests
    nlohmann::json value;      // a text, a whole number or a boolean; in_list: an array of them
    std::vector<query> parts;  // all_of and any_of
};

query equals(std::string field, nlohmann::json value);
query not_equals(std::string field, nlohmann::json value);
query in_list(std::string field, nlohmann::json values);
query both(query a, query b);
query either(query a, query b);

struct find_options {
    std::int64_t limit = 1;  // the page size: the most documents answered
    std::int64_t offset = 0;
    std::string order_field;  // "" keeps the order of insertion
    bool descending = false;
};

// Caps on what one find may ask; a membership list longer than its cap is cut, not refused.
inline constexpr std::int64_t max_page_size = 500;
inline constexpr std::size_t max_list_values = 500;
inline constexpr std::size_t max_query_tests = 64;
inline constexpr int max_query_depth = 8;

nlohmann::json to_json(const query& q);
// Null when `j` is not a query this model can hold.
std::optional<query> query_from_json(const nlohmann::json& j);
nlohmann::json to_json(const find_options& o);
std::optional<find_options> find_options_from_json(const nlohmann::json& j);

// Checks a query against the fields of `collection` and the caps; cuts long membership lists.
// Empty on success, else what is wrong.
failure check_query(const std::string& collection, query& q);
failure check_find_options(const find_options& o);

}  // namespace cloud
