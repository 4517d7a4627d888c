#pragma once
// The rules that keep a duel honest whichever client writes: each match write is checked against
// the stored document and the user who writes it, and the store, not the client, decides the
// winner. Every form of the store runs these inside the transaction of the write.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "cloud/cloud_client.hpp"

namespace cloud {

// Size caps, in bytes of UTF-8.
namespace caps {
inline constexpr std::size_t document = 16 * 1024;  // a whole document as stored
inline constexpr std::size_t user_key = 128;        // user names, keys, player ids
inline constexpr std::size_t alias = 128;           // display names
inline constexpr std::size_t picture_url = 2048;
inline constexpr std::size_t email = 254;
inline constexpr std::size_t password = 256;
inline constexpr std::size_t document_id = 64;
inline constexpr std::size_t device_token = 512;
inline constexpr std::size_t device_type = 32;
inline constexpr std::size_t push_text = 1024;
inline constexpr std::size_t idempotency_key = 128;
}  // namespace caps

// The most words one turn may count, and the highest number a path position or any other whole
// number of a document may hold: far past any turn, and far inside the signed 64-bit numbers
// every form and the game read counts as.
inline constexpr std::int64_t max_whole = 1'000'000;

// How deep arrays and objects may nest: a document of the data model needs two levels (the
// document and `match_config` or `Paths`), a call's JSON a few more for its query. Checked
// before anything walks a value recursively.
inline constexpr int max_document_depth = 8;
inline constexpr int max_request_depth = 32;
// Whether `j` nests no deeper than `max_depth` (a plain value is 0 deep, `[]` and `{}` 1).
// Walks without recursion, so any depth is safe to ask about.
bool nested_within(const nlohmann::json& j, int max_depth);

// The shape of a document of `collection`: a JSON object nested within `max_document_depth`, within the size cap, no
// store-kept names, the fields of the data model with their types and caps.
failure check_document(const std::string& collection, const nlohmann::json& doc);

// A new match: the caller is player 1; `match_config` in {60, 90, 120} x {3 to 6}; whole word
// counts from 0 to `max_whole`; a waiting match has an empty `Turno` and `player_2_id`, any other has
// `Turno` = `player_2_id` and neither is the caller.
failure check_match_insert(const nlohmann::json& doc, const std::string& caller);

// A whole-document update of a stored match: the claim of a waiting match (once, not by its
// creator) or the end (once, by the second player). What to store, with the winner recomputed,
// or why not.
struct update_verdict {
    failure error;
    nlohmann::json to_store;
};
update_verdict check_match_update(const nlohmann::json& stored, const nlohmann::json& next, const std::string& caller);

// A delete, by either player.
failure check_match_delete(const nlohmann::json& stored, const std::string& caller);

// The winner's key, or "TIE", from the creator's stored words and the second player's new ones.
std::string match_winner(const nlohmann::json& stored, const nlohmann::json& next);

}  // namespace cloud
