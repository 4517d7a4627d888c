#pragma once
// The matches collection of the cloud store as the cloud benchmarks reach it, and the match a
// player makes to wait for an opponent.
#include <nlohmann/json.hpp>
#include <string>

#include "cloud/cloud_model.hpp"

namespace bench_match {

inline const std::string db = cloud::database_name;
inline const std::string matches = cloud::matches_collection;

// A new match of `creator` (shown as `alias`) with `words` words found, waiting for an opponent.
inline nlohmann::json waiting_match(const std::string& creator, const std::string& alias, int words) {
    namespace f = cloud::match_fields;
    return {{f::is_new_match, true},
            {f::is_match_ended, false},
            {f::match_config, {90, 5}},
            {f::turno, ""},
            {f::ganador, ""},
            {f::rendido, ""},
            {f::esperando, "true"},
            {f::player_1_activo, true},
            {f::player_1_id, creator},
            {f::player_1_alias, alias},
            {f::player_1_photo, ""},
            {f::player_1_words, words},
            {f::player_2_activo, true},
            {f::player_2_id, ""},
            {f::player_2_alias, "Opponent"},
            {f::player_2_photo, ""},
            {f::player_2_words, 0}};
}

}  // namespace bench_match
