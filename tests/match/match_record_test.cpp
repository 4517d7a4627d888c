// The match record on its own: the check of a stored match, field by field, its conversions
// between documents and bag values, and the way from the bag into the documents and back.
#include "match/match_record.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "cloud/cloud_forms.hpp"
#include "cloud/match_rules.hpp"
#include "match/cloud_values.hpp"

namespace {

namespace f = cloud::match_fields;

// The check's verdict on `d` and the line it said, if any.
struct verdict {
    bool taken = false;
    std::string said;
};
// Gtest allows one stderr capture at a time, so this must not be called while another is open;
// GetCapturedStderr closes it. The check runs before the text is read, so `said` holds what that
// one check wrote.
verdict check(const cloud::stored_document& d) {
    testing::internal::CaptureStderr();
    const bool taken = match_record::checked(d).has_value();
    return {taken, testing::internal::GetCapturedStderr()};
}

// The body is taken by value and moved on, so a caller that moves its own body in never copies it;
// the deeply nested bodies below depend on that.
cloud::stored_document stored(nlohmann::json body, std::string id = "doc-1") {
    return {std::move(id), 0, std::move(body)};
}

// A waiting match of "ann-key" with 3 words, as the store answers it.
nlohmann::json waiting_match() {
    return cloud_test::new_match("ann-key", "", 3, {90, 5});
}

// A text nested `levels` arrays deep, parsed (and so never walked recursively).
nlohmann::json nested(int levels) {
    // Two levels give [["deep"]] and 0 would give the bare text. The count must not be negative:
    // the cast would turn it into an enormous length.
    const auto n = static_cast<std::size_t>(levels);
    return nlohmann::json::parse(std::string(n, '[') + "\"deep\"" + std::string(n, ']'));
}

// A false id, an unknown text and an unknown deep array go into a valid body. The match must still
// be taken, with the store's id in place of the false one, so strange fields are dropped and do
// not count against a document.
TEST(match_record, AStoredMatchIsTakenWithItsOwnFieldsAndTheStoresIdAlone) {
    nlohmann::json body = waiting_match();
    body[f::id] = "forged-id";
    body["notes"] = "a field no match has";
    body["pile"] = nested(400000);  // deep enough to overflow a stack when walked recursively
    // Moving matters: copying a JSON value copies its arrays recursively, and 400000 levels would
    // use up the stack in the test itself.
    const auto doc = match_record::checked(stored(std::move(body), "doc-7"));
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->at(f::id), "doc-7");
    for (auto it = doc->begin(); it != doc->end(); ++it)
        EXPECT_NE(std::find(std::begin(match_record::fields), std::end(match_record::fields), it.key()),
                  std::end(match_record::fields))
            << it.key();
    EXPECT_EQ(doc->size(), waiting_match().size() + 1) << "every field of the body, and the id";
}

// Each row breaks one field of a valid stored match; the line said names the rule that refused it,
// so that no row passes on another rule's refusal.
TEST(match_record, EachBrokenFieldOfAStoredMatchIsRefusedByItsOwnRule) {
    // `d` is a whole stored document and not just a body, because some rows break the store's id.
    // `reason` is a part of the expected line, not all of it.
    struct row {
        std::string what;
        cloud::stored_document d;
        std::string reason;
    };
    std::vector<row> rows;
    const auto with = [](const char* field, nlohmann::json value) {
        auto body = waiting_match();
        body[field] = std::move(value);
        return stored(std::move(body));
    };
    // Every field a match must hold, missing in turn.
    for (const char* field : match_record::fields) {
        // These two may be missing from a body: the id comes from the store, and a fresh insert
        // has no match_id yet. The names are compared as std::string because == on two C strings
        // compares addresses.
        if (std::string(field) == f::match_id || std::string(field) == f::id) continue;
        auto body = waiting_match();
        body.erase(field);
        rows.push_back(
            {std::string("no ") + field, stored(std::move(body)), std::string("the document has no ") + field});
    }
    // Values that read like the right type are still refused: "true" is no boolean and, further
    // down, "3" is no number.
    for (const char* field : {f::is_new_match, f::is_match_ended, f::player_1_activo, f::player_2_activo})
        rows.push_back(
            {std::string(field) + " as text", with(field, "true"), std::string(field) + " must be true or false"});
    for (const char* field : {f::match_id, f::turno, f::ganador, f::rendido, f::player_1_id, f::player_1_alias,
                              f::player_1_photo, f::player_2_id, f::player_2_alias, f::player_2_photo})
        rows.push_back({std::string(field) + " as a number", with(field, 5), std::string(field) + " must be a text"});
    for (const char* field : {f::player_1_words, f::player_2_words})
        rows.push_back(
            {std::string(field) + " as text", with(field, "3"), std::string(field) + " must be a whole number"});
    rows.push_back({"a boolean Esperando", with(f::esperando, true), "Esperando must be"});
    rows.push_back({"Esperando neither", with(f::esperando, "maybe"), "Esperando must be"});
    // The braces build a JSON array with the single number 60, so this row is wrong in its length
    // and not in its element type.
    rows.push_back({"a config of one", with(f::match_config, {60}), "match_config must be"});
    rows.push_back({"a config as text", with(f::match_config, "60,3"), "match_config must be"});
    rows.push_back({"an alias past its cap", with(f::player_1_alias, std::string(cloud::caps::alias + 1, 'a')),
                    std::string(f::player_1_alias) + " is too long"});
    rows.push_back({"a key past its cap", with(f::player_2_id, std::string(cloud::caps::user_key + 1, 'k')),
                    std::string(f::player_2_id) + " is too long"});
    rows.push_back({"a picture past its cap", with(f::player_1_photo, std::string(cloud::caps::picture_url + 1, 'p')),
                    std::string(f::player_1_photo) + " is too long"});
    // The id is judged although it lies outside the body: one character past the cap and, in the
    // next row, the empty text are both refused.
    rows.push_back({"a store id past its cap", stored(waiting_match(), std::string(cloud::caps::document_id + 1, 'd')),
                    std::string(f::id) + " is too long"});
    rows.push_back({"no store id", stored(waiting_match(), ""), "without its document id"});
    rows.push_back({"a body that is a list", stored(nlohmann::json::array({waiting_match()})), "not a document"});
    rows.push_back({"a body that is a text", stored("a match"), "not a document"});

    ASSERT_TRUE(check(stored(waiting_match())).taken) << "the valid match every row breaks";
    for (const auto& r : rows) {
        const auto v = check(r.d);
        EXPECT_FALSE(v.taken) << r.what;
        EXPECT_NE(v.said.find(r.reason), std::string::npos) << r.what << ": " << v.said;
        // A check that went on after the first broken rule and reported a second one would count 2
        // here.
        EXPECT_EQ(std::count(v.said.begin(), v.said.end(), '\n'), 1) << r.what << ": one line";
    }
}

// Whole numbers are read from 0 to the cap, as the store keeps them, and become the bag's.
TEST(match_record, WordCountsAreWholeNumbersFrom0ToTheCap) {
    struct row {
        const char* what;
        nlohmann::json words;
        bool taken;
    };
    // The large unsigned rows catch a check that converts before it compares: as signed 64-bit
    // numbers 2^63 would turn into the lowest one and 2^64 - 1 into -1. 3.0 is refused though its
    // value is whole, because JSON holds it as a floating-point number.
    const row rows[] = {
        {"0", 0, true},
        {"the cap", cloud::max_whole, true},
        {"the cap, unsigned", static_cast<std::uint64_t>(cloud::max_whole), true},
        {"-1", -1, false},
        {"one past the cap", cloud::max_whole + 1, false},
        {"2^63", std::uint64_t{1} << 63, false},
        {"2^64 - 1", std::numeric_limits<std::uint64_t>::max(), false},
        {"the lowest 64-bit number", std::numeric_limits<std::int64_t>::min(), false},
        {"3.0", 3.0, false},
        {"2.5", 2.5, false},
    };
    for (const char* field : {f::player_1_words, f::player_2_words})
        for (const auto& r : rows) {
            auto body = waiting_match();
            body[field] = r.words;
            testing::internal::CaptureStderr();
            const auto doc = match_record::checked(stored(body));
            const std::string said = testing::internal::GetCapturedStderr();
            EXPECT_EQ(doc.has_value(), r.taken) << field << " " << r.what;
            if (!doc) {
                EXPECT_NE(said.find(std::string(field) + " must be a whole number"), std::string::npos) << said;
                continue;
            }
            const auto v = match_record::to_values(*doc).field(field);
            EXPECT_TRUE(v.is_integer()) << field << " " << r.what;
            // The -1 passed in equals none of the counts that get this far, so it cannot pass for
            // a correct reading.
            EXPECT_EQ(v.as_int(-1), r.words.get<std::int64_t>()) << field << " " << r.what;
        }
}

TEST(match_record, TheConfigIsOneOfTheMatchTimesAndThreeToSixLetters) {
    struct row {
        nlohmann::json config;
        bool taken;
    };
    // 2 and 7 letters lie just outside 3 to 6; 59, 121 and 45 are not match times; the rest have
    // the wrong length or an element of the wrong type. 60.0 counts as a wrong type although it
    // equals 60.
    const row rows[] = {
        {{60, 3}, true},     {{90, 4}, true},    {{120, 6}, true},   {{60, 2}, false},
        {{60, 7}, false},    {{59, 3}, false},   {{121, 6}, false},  {{45, 4}, false},
        {{60, 3, 1}, false}, {{"60", 3}, false}, {{60.0, 3}, false}, {nlohmann::json::array(), false},
    };
    for (const auto& r : rows) {
        auto body = waiting_match();
        body[f::match_config] = r.config;
        const auto v = check(stored(body));
        EXPECT_EQ(v.taken, r.taken) << r.config.dump();
        if (!r.taken) {
            EXPECT_NE(v.said.find("match_config must be"), std::string::npos) << v.said;
        }
    }
}

// A field nested past what a document may hold is refused as too deep however deep it goes, and
// is never walked that far; what lies inside the bound is judged by the field's own rule.
TEST(match_record, AFieldNestedPastTheBoundIsRefusedAsTooDeep) {
    struct row {
        int levels;
        std::string reason;
    };
    // The bound lies between the first two rows. One level short of it the array gets as far as
    // the field's type rule; at the bound its depth is what refuses it. The later rows go past the
    // bag conversion's own limit and then far beyond, and must give the same answer.
    const row rows[] = {
        {cloud::max_document_depth - 1, std::string(f::player_2_alias) + " must be a text"},
        {cloud::max_document_depth, "nested too deeply"},
        {cloud_values::max_depth + 1, "nested too deeply"},
        {400000, "nested too deeply"},
    };
    for (const auto& r : rows) {
        auto body = waiting_match();
        body[f::player_2_alias] = nested(r.levels);
        const auto v = check(stored(std::move(body)));
        EXPECT_FALSE(v.taken) << r.levels;
        EXPECT_NE(v.said.find(r.reason), std::string::npos) << r.levels << ": " << v.said;
    }
}

TEST(match_record, ValuesGoFromTheBagToJsonAndBackUnchanged) {
    const engine::value rows[] = {
        true,
        false,
        0,
        -5,
        cloud::max_whole,
        2.5,
        "",
        "Ann <b>",
        engine::value::make_list({60, 3}),
        engine::value::make_list(),
        engine::value(
            engine::record{{f::player_1_id, "ann-key"}, {f::match_config, engine::value::make_list({90, 5})}}),
    };
    for (const auto& v : rows)
        EXPECT_EQ(cloud_values::from_json(cloud_values::to_json(v)), v) << cloud_values::to_json(v);
    // What JSON has and the bag has not.
    EXPECT_TRUE(cloud_values::from_json(nlohmann::json(5u)).is_integer());
    // This number does not fit a signed 64-bit integer, so it must not arrive as one; wrapped
    // round it would be -1.
    EXPECT_FALSE(cloud_values::from_json(nlohmann::json(std::numeric_limits<std::uint64_t>::max())).is_integer());
    EXPECT_TRUE(cloud_values::from_json(nullptr).is_absent());
    EXPECT_TRUE(cloud_values::to_json(engine::value()).is_null());
}

// A new match goes from the bag into its insert, comes back from the store as the second player
// loads it, and ends; each document passes the store's own rules for it.
TEST(match_record, ARecordGoesFromTheBagToItsDocumentsAndBackIntoTheBag) {
    const match_record::player ann{"ann-key", "Ann", "https://pictures.example/ann.png"};
    // The spaces at both ends and the control character must be gone once the match is loaded: the
    // table below expects "Bo". The space after \x01 also ends the hex escape.
    const match_record::player bo{"bo-key", " Bo\x01 ", ""};
    engine::bag made;
    match_record::start_new(made, ann, bo, cloud::waiting_no, 90, 5);
    made.set(f::player_1_words, 3);  // the creator's turn

    const nlohmann::json insert = cloud_values::to_json(engine::value(match_record::insert_document(made, ann)));
    EXPECT_FALSE(cloud::check_document(cloud::matches_collection, insert));
    EXPECT_FALSE(cloud::check_match_insert(insert, ann.id));
    // The store has not named the document yet, so the insert must leave match_id out; loading it
    // below as doc-9 fills both match_id and id.
    EXPECT_FALSE(insert.contains(f::match_id));

    const auto loaded = match_record::checked(stored(insert, "doc-9"));
    ASSERT_TRUE(loaded);
    engine::bag opened;
    ASSERT_TRUE(match_record::start_loaded(opened, match_record::to_values(*loaded)));
    struct row {
        const char* field;
        engine::value value;
    };
    // After the trip through the store the match is no longer new, the turn belongs to the second
    // player, and the 3 words set for the creator are still there.
    const row expected[] = {
        {f::is_new_match, false},
        {f::is_match_ended, false},
        {f::match_id, "doc-9"},
        {f::id, "doc-9"},
        {f::match_config, engine::value::make_list({90, 5})},
        {f::turno, bo.id},
        {f::ganador, ""},
        {f::rendido, ""},
        {f::esperando, cloud::waiting_no},
        {f::player_1_activo, true},
        {f::player_1_id, ann.id},
        {f::player_1_alias, ann.alias},
        {f::player_1_photo, ann.photo},
        {f::player_1_words, 3},
        {f::player_2_activo, true},
        {f::player_2_id, bo.id},
        {f::player_2_alias, "Bo"},
        {f::player_2_photo, ""},
        {f::player_2_words, 0},
    };
    // The table names no field twice, so equal sizes mean that it covers the whole field list; a
    // field added there stops the test until it gets a row here.
    ASSERT_EQ(std::size(expected), std::size(match_record::fields));
    for (const auto& r : expected) EXPECT_EQ(opened.get(r.field), r.value) << r.field;

    // The second player's turn, and its end write.
    opened.set(f::player_2_words, 5);
    opened.set(f::ganador, bo.id);
    const nlohmann::json end = cloud_values::to_json(engine::value(match_record::end_document(opened)));
    EXPECT_FALSE(cloud::check_document(cloud::matches_collection, end));
    const auto verdict = cloud::check_match_update(*loaded, end, bo.id);
    // The message is read only when the expectation fails, so an empty `error` is never
    // dereferenced.
    EXPECT_FALSE(verdict.error) << verdict.error->message;
    EXPECT_EQ(end.at(f::is_match_ended), true);
    EXPECT_EQ(end.at(f::turno), "");
    EXPECT_EQ(end.at(f::match_id), "doc-9");
    EXPECT_EQ(end.at(f::ganador), bo.id);
    EXPECT_EQ(end.at(f::player_2_words), 5);
    // The record itself keeps its turn and stays open.
    EXPECT_EQ(opened.get(f::is_match_ended), engine::value(false));
    EXPECT_EQ(opened.get(f::turno), engine::value(bo.id));
}

// The alias goes in with a tab and a space around it and must come out as "Jo". The loop at the
// end shows the other half of the rule: the first player's fields and the config must equal the
// loaded document.
TEST(match_record, AClaimMakesTheJoinerTheSecondPlayerAsTheStoreRequires) {
    const auto loaded = match_record::checked(stored(waiting_match(), "doc-3"));
    ASSERT_TRUE(loaded);
    const nlohmann::json claim = match_record::claim(*loaded, {"jo-key", "\tJo ", "https://pictures.example/jo.png"});
    const auto verdict = cloud::check_match_update(*loaded, claim, "jo-key");
    EXPECT_FALSE(verdict.error) << verdict.error->message;
    EXPECT_EQ(claim.at(f::match_id), "doc-3");
    EXPECT_EQ(claim.at(f::id), "doc-3");
    EXPECT_EQ(claim.at(f::turno), "jo-key");
    EXPECT_EQ(claim.at(f::player_2_alias), "Jo");
    EXPECT_EQ(claim.at(f::player_2_photo), "https://pictures.example/jo.png");
    EXPECT_EQ(claim.at(f::esperando), cloud::waiting_no);
    EXPECT_EQ(claim.at(f::is_new_match), false);
    for (const char* field : {f::player_1_id, f::player_1_alias, f::player_1_words, f::match_config})
        EXPECT_EQ(claim.at(field), loaded->at(field)) << field;
}

TEST(match_record, ALoadedMatchEntersTheBagAsItsOwnCopyAndANonDocumentNotAtAll) {
    const auto loaded = match_record::checked(stored(waiting_match()));
    ASSERT_TRUE(loaded);
    // The value is const, yet its list can still be changed, because as_list gives access to the
    // shared list itself. That lets the next steps test whether the bag has a list of its own.
    const engine::value carried = match_record::to_values(*loaded);
    engine::bag bag;
    ASSERT_TRUE(match_record::start_loaded(bag, carried));
    // The list row that carried it is changed in place: the record is not.
    carried.field(f::match_config).as_list()->at(0) = 120;
    EXPECT_EQ(bag.get(f::match_config), engine::value::make_list({90, 5}));

    testing::internal::CaptureStderr();
    // The bag already holds ann-key's match here, so this also tests that a refused value leaves
    // the earlier record in place.
    EXPECT_FALSE(match_record::start_loaded(bag, engine::value("a match")));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("not a document"), std::string::npos);
    EXPECT_EQ(bag.get(f::player_1_id), engine::value("ann-key")) << "the record as it was";
}

}  // namespace
