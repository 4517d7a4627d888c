/*
 * Copies whole trees between JSON and bag values, one node per call, with a switch on the node's
 * type. The way in runs through a helper that carries the depth, since incoming documents may nest
 * without limit; the way out follows the value as deep as it goes. Neither direction throws away a
 * list slot: a value with no counterpart becomes an absent value or null in its place.
 */
#include "match/cloud_values.hpp"

namespace cloud_values {

namespace {

engine::value convert(const nlohmann::json& j, int depth) {
    // The root is depth 0, so eight nested levels survive (0 to 7). A list or record at depth 8
    // becomes absent, while a plain number or text at depth 8 is still kept.
    if (j.is_structured() && depth >= max_depth) return {};
    switch (j.type()) {
        case nlohmann::json::value_t::boolean:
            return j.get<bool>();
        case nlohmann::json::value_t::number_integer:
            return j.get<std::int64_t>();
        // The JSON parser stores whole numbers without a minus sign as unsigned, so an ordinary
        // count such as 3 arrives here and must leave as a signed integer.
        case nlohmann::json::value_t::number_unsigned: {
            const auto u = j.get<std::uint64_t>();
            // Past the bag's whole numbers: kept as a real, which no check takes for a count.
            if (u > static_cast<std::uint64_t>(INT64_MAX)) return static_cast<double>(u);
            return static_cast<std::int64_t>(u);
        }
        case nlohmann::json::value_t::number_float:
            return j.get<double>();
        case nlohmann::json::value_t::string:
            return j.get<std::string>();
        case nlohmann::json::value_t::array: {
            engine::list out;
            out.reserve(j.size());
            for (const auto& item : j) out.push_back(convert(item, depth + 1));
            return out;
        }
        case nlohmann::json::value_t::object: {
            engine::record out;
            for (auto it = j.begin(); it != j.end(); ++it) out.emplace(it.key(), convert(it.value(), depth + 1));
            return out;
        }
        default:
            return {};
    }
}

}  // namespace

engine::value from_json(const nlohmann::json& j) {
    return convert(j, 0);
}

nlohmann::json to_json(const engine::value& v) {
    using k = engine::value::kind;
    switch (v.type()) {
        case k::boolean:
            return v.as_bool();
        case k::integer:
            return v.as_int();
        case k::real:
            return v.as_real();
        case k::text:
            return v.as_text();
        case k::list: {
            // Made as an array from the start: a default JSON value is null, and an empty list
            // would stay null instead of [].
            auto out = nlohmann::json::array();
            for (const auto& item : *v.as_list()) out.push_back(to_json(item));
            return out;
        }
        case k::record: {
            auto out = nlohmann::json::object();
            for (const auto& [name, item] : *v.as_record()) out[name] = to_json(item);
            return out;
        }
        default:
            return nullptr;
    }
}

}  // namespace cloud_values
