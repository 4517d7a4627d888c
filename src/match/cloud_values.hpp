#pragma once
// Cloud documents as the data bag holds them and back: JSON objects, arrays, texts, booleans and
// numbers map onto records, lists and the bag's plain values.
#include <nlohmann/json.hpp>

#include "engine/value.hpp"

namespace cloud_values {

// How deep a converted value may nest; what lies deeper becomes an absent value. A peer's
// document can nest as deep as it likes, and the conversion recurses.
inline constexpr int max_depth = 8;

engine::value from_json(const nlohmann::json& j);
// Handles and absent values have no JSON form: they become null.
nlohmann::json to_json(const engine::value& v);

}  // namespace cloud_values
