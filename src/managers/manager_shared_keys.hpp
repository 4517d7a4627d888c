#pragma once
// Every key of the local store "wendrake_game": its kind, its first-run value and the save id
// whose group writes it. The level families run over five paths; the fifth stays 0.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/value.hpp"

namespace manager_shared_keys {

// The stored keys no other component owns, and the scores manager_shared sums at start-up
// ("total_score" and "total_score_level_P" per path P).

// integer, stored: the achievement counter of friends invited
inline constexpr const char* achv_invite_friends = "achv_invite_friends";
// integer, stored: 1 from the first run on; kept in the store, nothing reads or changes it
inline constexpr const char* theme_id = "theme_id";
// real, stored: milliseconds since the epoch of the last daily-prize game
inline constexpr const char* time_save_lives = "time_save_lives";
// boolean, stored: true from the first run on; kept in the store, nothing reads or changes it
inline constexpr const char* tips = "tips";
// integer: the sum of the best scores of paths 1 to 4, reported to the leaderboard
inline constexpr const char* total_score = "total_score";
// integer "total_score_level_P": the sum of the 50 best scores of path P
inline constexpr const char* total_score_level_ = "total_score_level_";

enum class kind { boolean, integer, real, text };

struct stored_key {
    std::string name;
    kind type;
    engine::value first_run;  // `time_save_lives` is stamped with the time of the first run instead
    std::string save_id;      // "" for keys written only by the first run
    // The sane range of an integer key: a stored value outside it is taken as its nearer end,
    // so that no arithmetic on a damaged or edited store can overflow.
    std::int64_t least = 0, most = 1'000'000'000;
};

// text, stored: "activar" once the first run has written the first-run values
inline constexpr const char* marker = "firs_time_new_1";
constexpr const char* marker_value = "activar";
constexpr int stored_paths = 5;
constexpr int stored_levels = 50;
constexpr int achievements = 30;

// Every key but the marker, in load order: the single keys, then the words and score of the
// five paths level by level, then the achievement flags.
const std::vector<stored_key>& all();
// The names of one save id's group, in the order above; empty for an unknown id.
const std::vector<std::string>& group(const std::string& save_id);
// Every save id that has a group.
const std::vector<std::string>& save_ids();
// Whether a value has the kind the key wants; a real key also takes an integer.
bool fits(const stored_key& k, const engine::value& v);
// An integer key's value brought into its range; any other value as it is.
engine::value clamped(const stored_key& k, const engine::value& v);

}  // namespace manager_shared_keys
