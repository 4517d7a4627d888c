#pragma once
// The match record: the match open on this device, kept in the data bag one key per field of the
// match document, under the field's own name and with its type, and the documents that store it.
//
// A match from the store is checked once, where it comes in (the connector's list and random
// search), and converted once into bag values; the match manager takes what the check let through
// into the bag as it is. The documents it writes are built from the bag here, so that the fields
// and their order are spelt in one place for the connector and the match manager alike.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "cloud/cloud_client.hpp"
#include "cloud/cloud_model.hpp"
#include "engine/bag.hpp"
#include "engine/value.hpp"

namespace match_record {

// The record's fields, in the order the documents are built.
inline constexpr const char* fields[] = {
    cloud::match_fields::is_new_match,    cloud::match_fields::is_match_ended,
    cloud::match_fields::match_id,        cloud::match_fields::id,
    cloud::match_fields::match_config,    cloud::match_fields::turno,
    cloud::match_fields::ganador,         cloud::match_fields::rendido,
    cloud::match_fields::esperando,       cloud::match_fields::player_1_activo,
    cloud::match_fields::player_1_id,     cloud::match_fields::player_1_alias,
    cloud::match_fields::player_1_photo,  cloud::match_fields::player_1_words,
    cloud::match_fields::player_2_activo, cloud::match_fields::player_2_id,
    cloud::match_fields::player_2_alias,  cloud::match_fields::player_2_photo,
    cloud::match_fields::player_2_words,
};

// A player as a match names them: user key, display name and picture address.
struct player {
    std::string id, alias, photo;
};

// --- a match from the store

// The stored match `d` as the record takes it: the record's fields of its body alone (a peer's
// document may carry anything else, nested as deep as it likes), with the store's id as `id`
// whatever the body says, each field of its type and in its range (whole numbers from 0 to
// cloud::max_whole). Null, and one line on stderr saying why, when it does not hold a valid match.
std::optional<nlohmann::json> checked(const cloud::stored_document& d);

// The claim of the waiting match `doc` (as `checked` gives it) by `me`: the joiner becomes the
// second player, with the turn and no words yet, and the match no longer waits.
nlohmann::json claim(const nlohmann::json& doc, const player& me);

// A checked match as the bag and the bus carry it: the one conversion into bag values.
engine::value to_values(const nlohmann::json& doc);

// --- the record in the bag

// A new match made on this device by `me` against `other` ("" and no picture while waiting for a
// random opponent), `waiting` "true" or "false", with the options `seconds` and `letters`.
void start_new(engine::bag& bag, const player& me, const player& other, const std::string& waiting,
               std::int64_t seconds, std::int64_t letters);

// The loaded match `m` (as `to_values` gives it) into the record: every field of the record from
// it, with three exceptions: it is never new, `match_id` is its `id`, and it no longer waits.
// False, and a line on stderr, when `m` is not a document at all.
bool start_loaded(engine::bag& bag, const engine::value& m);

// The insert after the creator's turn: the creator is `me`, the signed-in player; it carries no
// `match_id`.
engine::record insert_document(const engine::bag& bag, const player& me);
// The end write after the second player's turn, with its winner as the record holds it.
engine::record end_document(const engine::bag& bag);

}  // namespace match_record
