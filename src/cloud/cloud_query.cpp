/*
 * Builds queries, carries them to JSON and back, and checks them against a collection's fields and
 * the caps. Reading tests only the shape; field names, kinds of value and sizes are left to
 * check_query, so a query read from JSON still has to pass it. That check walks the tree
 * recursively, carries one count of tests through all branches, and may shorten the query it is
 * given. Apart from the constant name table no state is kept.
 */
#include "cloud/cloud_query.hpp"

#include <algorithm>

#include "cloud/cloud_model.hpp"

namespace cloud {

namespace {

// Indexed by query::kind, so the order must follow the enum: all_of has the value 3 and gives
// "and".
constexpr const char* kind_names[] = {"equals", "not_equals", "in_list", "and", "or"};

bool plain_value(const nlohmann::json& v) {
    return v.is_string() || v.is_number_integer() || v.is_boolean();
}

cloud_error bad(std::string why) {
    return error_of(failure_kind::invalid_argument, std::move(why));
}

failure check(const std::vector<std::string>& fields, query& q, int depth, std::size_t& tests) {
    // The root is depth 0, so joins may nest eight deep with their tests at depth 8; a part at
    // depth 9 is refused.
    if (depth > max_query_depth) return bad("the query is nested too deeply");
    if (q.test == query::kind::all_of || q.test == query::kind::any_of) {
        if (q.parts.empty()) return bad("a joined query needs at least one part");
        for (auto& p : q.parts)
            if (auto e = check(fields, p, depth + 1, tests)) return e;
        return std::nullopt;
    }
    // `tests` is shared by the whole tree, so two branches of 40 tests fail together at the 65th,
    // though neither passes 64 alone.
    if (++tests > max_query_tests) return bad("the query has too many tests");
    if (std::find(fields.begin(), fields.end(), q.field) == fields.end())
        return bad("the query names a field this collection does not have");
    if (q.test == query::kind::in_list) {
        if (!q.value.is_array()) return bad("a membership test needs a list");
        // The cut comes before the values are checked, so a bad value past the 500th is dropped
        // and does not fail the query.
        if (q.value.size() > max_list_values) q.value.erase(q.value.begin() + max_list_values, q.value.end());
        for (const auto& v : q.value)
            if (!plain_value(v)) return bad("a query value must be a text, a whole number or a boolean");
        return std::nullopt;
    }
    if (!plain_value(q.value)) return bad("a query value must be a text, a whole number or a boolean");
    return std::nullopt;
}

}  // namespace

query equals(std::string field, nlohmann::json value) {
    return {query::kind::equals, std::move(field), std::move(value), {}};
}
query not_equals(std::string field, nlohmann::json value) {
    return {query::kind::not_equals, std::move(field), std::move(value), {}};
}
query in_list(std::string field, nlohmann::json values) {
    return {query::kind::in_list, std::move(field), std::move(values), {}};
}
query both(query a, query b) {
    return {query::kind::all_of, {}, {}, {std::move(a), std::move(b)}};
}
query either(query a, query b) {
    return {query::kind::any_of, {}, {}, {std::move(a), std::move(b)}};
}

nlohmann::json to_json(const query& q) {
    const char* name = kind_names[static_cast<int>(q.test)];
    if (q.test == query::kind::all_of || q.test == query::kind::any_of) {
        nlohmann::json parts = nlohmann::json::array();
        for (const auto& p : q.parts) parts.push_back(to_json(p));
        return {{name, std::move(parts)}};
    }
    return {{"field", q.field}, {"test", name}, {"value", q.value}};
}

std::optional<query> query_from_json(const nlohmann::json& j) {
    if (!j.is_object()) return std::nullopt;
    for (auto k : {query::kind::all_of, query::kind::any_of}) {
        auto it = j.find(kind_names[static_cast<int>(k)]);
        if (it == j.end()) continue;
        // A join must be the object's only member: one holding both "and" and "field" has no
        // single meaning and gives null.
        if (!it->is_array() || j.size() != 1) return std::nullopt;
        query q{k, {}, {}, {}};
        for (const auto& p : *it) {
            auto part = query_from_json(p);
            if (!part) return std::nullopt;
            q.parts.push_back(std::move(*part));
        }
        return q;
    }
    auto field = j.find("field"), test = j.find("test"), value = j.find("value");
    if (field == j.end() || test == j.end() || value == j.end() || !field->is_string() || !test->is_string())
        return std::nullopt;
    // Only the three test names count here; "and" as the value of `test` matches none of them and
    // gives null.
    for (auto k : {query::kind::equals, query::kind::not_equals, query::kind::in_list})
        if (test->get<std::string>() == kind_names[static_cast<int>(k)])
            return query{k, field->get<std::string>(), *value, {}};
    return std::nullopt;
}

nlohmann::json to_json(const find_options& o) {
    return {{"limit", o.limit}, {"offset", o.offset}, {"order_field", o.order_field}, {"descending", o.descending}};
}

std::optional<find_options> find_options_from_json(const nlohmann::json& j) {
    if (!j.is_object()) return std::nullopt;
    auto limit = j.find("limit"), offset = j.find("offset"), order = j.find("order_field"), desc = j.find("descending");
    // All four members must be present with the right type; the defaults of find_options never
    // fill a gap. Ranges are left to check_find_options.
    if (limit == j.end() || !limit->is_number_integer() || offset == j.end() || !offset->is_number_integer() ||
        order == j.end() || !order->is_string() || desc == j.end() || !desc->is_boolean())
        return std::nullopt;
    return find_options{limit->get<std::int64_t>(), offset->get<std::int64_t>(), order->get<std::string>(),
                        desc->get<bool>()};
}

failure check_query(const std::string& collection, query& q) {
    std::size_t tests = 0;
    return check(queryable_fields(collection), q, 0, tests);
}

failure check_find_options(const find_options& o) {
    // A limit of 0 or 501 is refused, not clamped, unlike a long membership list, which is cut.
    if (o.limit < 1 || o.limit > max_page_size) return bad("the page size must be 1 to 500");
    if (o.offset < 0) return bad("the offset must not be negative");
    if (!o.order_field.empty() && o.order_field != created_at_field)
        return bad("documents can only be ordered by _$createdAt");
    return std::nullopt;
}

}  // namespace cloud
