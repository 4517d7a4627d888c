#pragma once
// Cloud documents as the data bag holds them and back: JSON objects, arrays, texts, booleans and
// numbers map onto records, lists and the bag's plain values.
#include <nlohmann/json.hpp>

#include "engine/value.hpp"

namespace cloud_values {

engine::value from_json(const nlohmann::json& j);
// Handles and absent values have no JSON form: they become null.
nlohmann::json to_json(const engine::value& v);

}  // namespace cloud_values
