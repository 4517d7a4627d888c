/*
 * Checks documents and match writes as plain functions over JSON. Each check gives back nothing
 * when the write may go on, or a failure whose kind tells a badly formed document from a move the
 * game does not allow. check_document walks a table of field rules picked by collection; the match
 * checks then read fields with `at` and `get_ref`, which throw on a missing or mistyped field, so
 * both the stored and the new document must have passed it first. An update weighs the stored
 * document against the proposed one and returns a copy to store. Nothing here touches storage or
 * keeps state between calls.
 */
#include "cloud/match_rules.hpp"

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

#include "cloud/cloud_model.hpp"

namespace cloud {

namespace {

namespace m = match_fields;
namespace p = player_fields;

cloud_error refused(std::string why) {
    return {failure_kind::refused, std::move(why)};
}
cloud_error malformed(std::string why) {
    return {failure_kind::invalid_argument, std::move(why)};
}

enum class field_type { boolean, text, whole, config, paths, waiting };

// `cap` is read for text fields alone, so the other kinds carry 0 there, which does not mean a
// limit of zero.
struct field_rule {
    const char* name;
    field_type type;
    std::size_t cap;  // texts
    bool required;
};

// Only `match_id` and `id` may be absent, but when present they are checked like the rest. A field
// outside the table is not looked at, so an extra name does not fail the document.
constexpr field_rule match_rules[] = {
    {m::is_new_match, field_type::boolean, 0, true},
    {m::is_match_ended, field_type::boolean, 0, true},
    {m::match_id, field_type::text, caps::document_id, false},
    {m::id, field_type::text, caps::document_id, false},
    {m::match_config, field_type::config, 0, true},
    {m::turno, field_type::text, caps::user_key, true},
    {m::ganador, field_type::text, caps::user_key, true},
    {m::rendido, field_type::text, caps::user_key, true},
    {m::esperando, field_type::waiting, 0, true},
    {m::player_1_activo, field_type::boolean, 0, true},
    {m::player_1_id, field_type::text, caps::user_key, true},
    {m::player_1_alias, field_type::text, caps::alias, true},
    {m::player_1_photo, field_type::text, caps::picture_url, true},
    {m::player_1_words, field_type::whole, 0, true},
    {m::player_2_activo, field_type::boolean, 0, true},
    {m::player_2_id, field_type::text, caps::user_key, true},
    {m::player_2_alias, field_type::text, caps::alias, true},
    {m::player_2_photo, field_type::text, caps::picture_url, true},
    {m::player_2_words, field_type::whole, 0, true},
};

constexpr field_rule player_rules[] = {
    {p::key, field_type::text, caps::user_key, true},
    {p::nombre, field_type::text, caps::alias, true},
    {p::foto, field_type::text, caps::picture_url, true},
};

constexpr field_rule level_rules[] = {
    {p::key, field_type::text, caps::user_key, true},
    {p::nombre, field_type::text, caps::alias, true},
    {p::foto, field_type::text, caps::picture_url, true},
    {p::paths, field_type::paths, 0, true},
};

// Unsigned numbers are compared as unsigned first: 18446744073709551615 read as a signed 64-bit
// number would become -1. A float such as 3.0 is no integer to the JSON library and fails, even
// though its value is whole.
bool whole(const nlohmann::json& v) {
    if (v.is_number_unsigned()) return v.get<std::uint64_t>() <= static_cast<std::uint64_t>(max_whole);
    return v.is_number_integer() && v.get<std::int64_t>() >= 0 && v.get<std::int64_t>() <= max_whole;
}

// A word count as a number to compare; what is not a whole number of the range counts as none.
std::int64_t count_of(const nlohmann::json& v) {
    return whole(v) ? v.get<std::int64_t>() : 0;
}

// Takes exactly two integers, seconds then letters: [90, 4] passes, while [45, 4], [90, 7] and
// [90, 4, 1] fail. The size and type tests come first because the reads after them count on both.
bool valid_config(const nlohmann::json& v) {
    if (!v.is_array() || v.size() != 2 || !v[0].is_number_integer() || !v[1].is_number_integer()) return false;
    const auto seconds = v[0].get<std::int64_t>(), letters = v[1].get<std::int64_t>();
    return std::any_of(std::begin(match_seconds), std::end(match_seconds), [&](int s) { return s == seconds; }) &&
           letters >= min_match_letters && letters <= max_match_letters;
}

failure check_field(const field_rule& r, const nlohmann::json& v) {
    const std::string name = r.name;
    switch (r.type) {
        case field_type::boolean:
            if (!v.is_boolean()) return malformed(name + " must be true or false");
            break;
        case field_type::text:
            if (!v.is_string()) return malformed(name + " must be a text");
            // size() counts bytes, so a text with accented letters reaches its cap with fewer
            // characters than the cap's number.
            if (v.get_ref<const std::string&>().size() > r.cap) return malformed(name + " is too long");
            // The string_view makes this a comparison of characters; two `const char*` would be
            // compared by address.
            if (r.name == std::string_view(p::key) && v.get_ref<const std::string&>().empty())
                return malformed("Key must not be blank");
            break;
        case field_type::whole:
            if (!whole(v)) return malformed(name + " must be a whole number from 0 to " + std::to_string(max_whole));
            break;
        case field_type::config:
            if (!valid_config(v)) return malformed("match_config must be [60, 90 or 120, 3 to 6]");
            break;
        case field_type::paths:
            if (!v.is_array() || v.size() != path_count || !std::all_of(v.begin(), v.end(), whole))
                return malformed("Paths must be four whole numbers from 0 to " + std::to_string(max_whole));
            break;
        case field_type::waiting:
            // The flag is a text and not a JSON boolean, so a plain true or false is turned down
            // here.
            if (v != waiting_yes && v != waiting_no) return malformed("Esperando must be \"true\" or \"false\"");
            break;
    }
    return std::nullopt;
}

// Taking the table as an array reference lets its length be deduced, so a row can be added without
// touching a count. The first failing row, in table order, gives the message.
template <std::size_t N>
failure check_fields(const field_rule (&rules)[N], const nlohmann::json& doc) {
    for (const auto& r : rules) {
        auto it = doc.find(r.name);
        if (it == doc.end()) {
            if (r.required) return malformed(std::string("the document has no ") + r.name);
            continue;
        }
        if (auto e = check_field(r, *it)) return e;
    }
    return std::nullopt;
}

// The reference points into `doc`, so it holds only while that document lives unchanged.
const std::string& text(const nlohmann::json& doc, const char* field) {
    return doc.at(field).get_ref<const std::string&>();
}

bool same_creator(const nlohmann::json& a, const nlohmann::json& b) {
    for (const char* f :
         {m::player_1_activo, m::player_1_id, m::player_1_alias, m::player_1_photo, m::player_1_words, m::match_config})
        if (a.at(f) != b.at(f)) return false;
    return true;
}

}  // namespace

// Keeps its own stack of containers, each with the number of containers around it. For {"a":[1]}
// the object is at 0 and the array at 1, so a `max_depth` of 2 passes and 1 fails when the array
// is popped, since 1 + 1 > 1.
bool nested_within(const nlohmann::json& j, int max_depth) {
    std::vector<std::pair<const nlohmann::json*, int>> open{{&j, 0}};
    while (!open.empty()) {
        const auto [v, depth] = open.back();
        open.pop_back();
        if (!v->is_structured()) continue;
        if (depth + 1 > max_depth) return false;
        for (const auto& item : *v)
            if (item.is_structured()) open.emplace_back(&item, depth + 1);
    }
    return true;
}

failure check_document(const std::string& collection, const nlohmann::json& doc) {
    if (!doc.is_object()) return malformed("a document must be a JSON object");
    // Before the size check: writing the text out walks the document recursively.
    if (!nested_within(doc, max_document_depth)) return malformed("the document is nested too deeply");
    std::string text;
    try {
        // Writing the text out is also the UTF-8 test: dump() throws on invalid bytes in a name or
        // a value. The size below is that of this compact form, whatever spacing the sender used.
        text = doc.dump();
    } catch (const nlohmann::json::exception&) {
        return malformed("a document must be valid UTF-8");
    }
    if (text.size() > caps::document) return malformed("the document is too large");
    // Looks at the names of the top level only; rfind with position 0 tests the prefix without
    // searching further.
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (it.key().rfind("_$", 0) == 0) return malformed("names starting with _$ are the store's own");
    if (collection == matches_collection) return check_fields(match_rules, doc);
    if (collection == players_collection) return check_fields(player_rules, doc);
    if (collection == levels_collection) return check_fields(level_rules, doc);
    return malformed("no such collection");
}

// Allows two shapes. An open match by A has `Esperando` yes with `Turno` and `player_2_id` both
// empty; a challenge from A to B has both set to B. The maker's own word count is free within its
// range, since same_creator fixes it from here on.
failure check_match_insert(const nlohmann::json& doc, const std::string& caller) {
    if (caller.empty()) return refused("a match is made by a signed-in player");
    if (text(doc, m::player_1_id) != caller) return refused("a new match names its maker as player 1");
    if (doc.at(m::is_new_match) != true) return refused("a new match says it is new");
    if (doc.at(m::is_match_ended) != false) return refused("a new match has not ended");
    if (!text(doc, m::ganador).empty()) return refused("a new match has no winner");
    if (doc.at(m::player_2_words) != 0) return refused("the second player has not played a new match");
    const std::string& turno = text(doc, m::turno);
    const std::string& second = text(doc, m::player_2_id);
    if (doc.at(m::esperando) == waiting_yes) {
        if (!turno.empty() || !second.empty()) return refused("a waiting match has no second player yet");
    } else {
        if (second.empty()) return refused("a match that does not wait names its second player");
        if (turno != second) return refused("a new match is the second player's turn");
        if (second == caller) return refused("a player cannot challenge themselves");
    }
    return std::nullopt;
}

// The first count comes from the stored document, so a changed `player_1_words` in the new one has
// no say. Stored 12 against a new 9 names player 1; 9 against 9 is a tie.
std::string match_winner(const nlohmann::json& stored, const nlohmann::json& next) {
    const auto first = count_of(stored.at(m::player_1_words));
    const auto second = count_of(next.at(m::player_2_words));
    if (first > second) return text(stored, m::player_1_id);
    if (second > first) return text(next, m::player_2_id);
    return tie;
}

// The stored document decides which move is open: a waiting match can be claimed, a joined one can
// only be ended, and an ended one takes no update. The checks shared by both moves run before the
// split.
update_verdict check_match_update(const nlohmann::json& stored, const nlohmann::json& next, const std::string& caller) {
    if (caller.empty()) return {refused("a match is played by a signed-in player"), {}};
    if (stored.at(m::is_match_ended) == true) return {refused("the match has ended"), {}};
    if (!same_creator(stored, next)) return {refused("the creator's fields and match_config never change"), {}};
    const std::string& creator = text(stored, m::player_1_id);
    if (text(next, m::turno) == creator) return {refused("no write gives the turn back to the creator"), {}};
    const bool waiting = stored.at(m::esperando) == waiting_yes;
    const bool ends = next.at(m::is_match_ended) == true;
    if (waiting) {
        // The claim; an end written straight onto a waiting match (its claim write was lost) is
        // a claim and an end in one.
        if (caller == creator) return {refused("the creator cannot join their own match"), {}};
        if (text(next, m::player_2_id) != caller) return {refused("the joiner names themselves as player 2"), {}};
        if (next.at(m::esperando) != waiting_no) return {refused("a joined match no longer waits"), {}};
        // A plain claim must still show 0 words; a write that also ends the match may bring the
        // joiner's count with it.
        if (!ends && next.at(m::player_2_words) != 0) return {refused("the joiner has not played yet"), {}};
    } else {
        // Together with the next test this makes the claim happen once: a second joiner is not the
        // stored player 2, and the first joiner can now write only an end.
        if (caller != text(stored, m::player_2_id)) return {refused("only the second player ends a match"), {}};
        if (!ends) return {refused("the match has been joined already"), {}};
        if (text(next, m::player_2_id) != caller) return {refused("the second player stays the same"), {}};
        if (next.at(m::esperando) != waiting_no) return {refused("an ended match does not wait"), {}};
    }
    nlohmann::json to_store = next;
    // Overwrites whatever winner the client sent: the recomputed key or tie on an end, a blank on
    // a plain claim.
    to_store[m::ganador] = ends ? match_winner(stored, next) : std::string();
    return {std::nullopt, std::move(to_store)};
}

failure check_match_delete(const nlohmann::json& stored, const std::string& caller) {
    // The empty caller is ruled out first because a waiting match has an empty `player_2_id`,
    // which an empty caller would equal.
    if (caller.empty() || (caller != text(stored, m::player_1_id) && caller != text(stored, m::player_2_id)))
        return refused("only the match's players delete it");
    return std::nullopt;
}

}  // namespace cloud
