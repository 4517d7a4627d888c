// What every form of the cloud store must do, as the challenges rely on it: the storage and user
// services, the query model, the unsafe-input cases and the match rules with their recomputed
// winner and replayed idempotency keys. Each call also checks that its answer did not arrive
// inside the call.
#include <gtest/gtest.h>

#include <atomic>
#include <set>

#include "cloud/cloud_model.hpp"
#include "cloud/match_rules.hpp"
#include "cloud_forms.hpp"
#include "support/temp_dir.hpp"

namespace {

using namespace cloud_test;
using cloud::failure_kind;
namespace f = cloud::match_fields;
namespace p = cloud::player_fields;
const std::string db = cloud::database_name;
const std::string matches = cloud::matches_collection;
const std::string players = cloud::players_collection;
const std::string levels = cloud::levels_collection;

// Each test runs once for every form of the store, on a fixture of its own with a new directory,
// queue, clock and set of clients. A helper picks the client of the acting user, starts the call
// and lets await turn the handler's answer into a result. Who acts matters, since the store judges
// writes by their caller: insert, update and remove take the user first, update_key acts as the
// user its key names, and find acts as a fixed reader.
class conformance : public ::testing::TestWithParam<cloud_form> {
protected:
    static constexpr std::int64_t start_ms = 1'767'225'600'000;  // 2026-01-01 00:00:00 UTC

    test_support::temp_dir dir;
    cloud::answer_queue queue;
    // Shared, because the function given to each client keeps its own pointer to it, and atomic,
    // so that reading it on another thread while a test moves it on is no data race. Tests advance
    // it by hand; it never moves by itself.
    std::shared_ptr<std::atomic<std::int64_t>> clock = std::make_shared<std::atomic<std::int64_t>>(start_ms);
    // Declared last and therefore destroyed first, while the directory and the queue the clients
    // were made with still exist.
    std::map<std::string, std::unique_ptr<cloud::cloud_client>> clients;

    // A client acting for `user`, one per user, all over one store.
    cloud::cloud_client& as(const std::string& user) {
        // Indexing creates an empty pointer for a user seen for the first time, which is filled
        // just below. A std::map keeps its elements in place, so a client returned earlier stays
        // valid when others are added.
        auto& c = clients[user];
        if (!c) {
            // The capture copies the shared pointer itself; naming the member without the
            // initializer would not compile, and capturing `this` would tie the client to the
            // fixture.
            c = GetParam().make(dir.path(), queue, [clock = clock] { return clock->load(); });
            // Set once, when the client is made. The empty name gets a client too, and the tests
            // use it for a caller who is not signed in.
            c->set_user(user);
        }
        return *c;
    }
    // With a key, a repeated write is answered from its first run. Without one, equal documents
    // are stored apart, which waiting_match relies on when one test calls it many times.
    result insert(const std::string& user, const std::string& coll, const nlohmann::json& doc,
                  const std::string& key = "") {
        return await(queue, [&](cloud::result_handler h) { as(user).insert(db, coll, doc, h, {key}); });
    }
    // Addresses the matches only; the tests that update another collection by id call the client
    // themselves.
    result update(const std::string& user, const std::string& id, const nlohmann::json& doc,
                  const std::string& key = "") {
        return await(queue, [&](cloud::result_handler h) { as(user).update_by_id(db, matches, id, doc, h, {key}); });
    }
    // By the user the key names, who owns the document.
    result update_key(const std::string& coll, const std::string& key_value, const nlohmann::json& doc) {
        return await(queue, [&](cloud::result_handler h) { as(key_value).update_by_key(db, coll, key_value, doc, h); });
    }
    result remove(const std::string& user, const std::string& id) {
        return await(queue, [&](cloud::result_handler h) { as(user).delete_by_id(db, matches, id, h); });
    }
    // The default page of 500 is the largest the store accepts, 501 being refused further down, so
    // a plain find returns everything a test has stored.
    result find(const std::string& coll, const cloud::query& q, cloud::find_options o = {.limit = 500}) {
        // The reader plays in no match and owns no document, so the tests count on reads being
        // open to users other than the owner.
        return await(queue, [&](cloud::result_handler h) { as("reader").find(db, coll, q, o, h); });
    }
    nlohmann::json stored_match(const std::string& id) {
        // The id stands beside a document and not among its fields, so it cannot be queried. "Not
        // blank or blank" holds for every match, and the loop then picks the one wanted. This
        // works as long as a test stores no more than one page of 500.
        auto r = find(matches, cloud::either(cloud::not_equals(f::player_1_id, ""), cloud::equals(f::player_1_id, "")));
        for (const auto& d : r.answer.documents)
            if (d.id == id) return d.body;
        // Becomes a JSON null, which equals no stored document, so comparing a lost match with its
        // earlier state fails.
        return nullptr;
    }
    // A failed find carries no documents and gives an empty set, just as a find without hits
    // would; tests that care about the difference check the kind as well. Order and duplicates are
    // lost in the set.
    std::set<std::string> names(const result& r) {
        std::set<std::string> out;
        for (const auto& d : r.answer.documents) out.insert(d.body.at(p::nombre).get<std::string>());
        return out;
    }
    static nlohmann::json player(const std::string& key, const std::string& name) {
        return {{p::key, key}, {p::nombre, name}, {p::foto, ""}};
    }
    // The picture address is built from the key, so each document has a different one and a query
    // by picture can single it out.
    static nlohmann::json progress(const std::string& key, const std::string& name) {
        return {
            {p::key, key}, {p::nombre, name}, {p::foto, "https://pictures.example/" + key}, {p::paths, {4, 1, 1, 1}}};
    }
    // A waiting match of "ann", and its id.
    std::string waiting_match(int words = 5) {
        auto r = insert("ann", matches, new_match("ann", "", words));
        // EXPECT and not ASSERT, because the fatal form returns without a value and so compiles
        // only in functions returning void. On failure the caller gets a blank id.
        EXPECT_TRUE(r.ok) << r.error.message;
        return r.ok ? r.id() : "";
    }
};

TEST_P(conformance, AnInsertAnswersAnIdAndCreationTimeAndFindReturnsTheDocumentAsStored) {
    const auto doc = progress("k1", "Ann");
    auto r = insert("k1", levels, doc);
    ASSERT_TRUE(r.ok) << r.error.message;
    ASSERT_EQ(r.answer.documents.size(), 1u);
    EXPECT_FALSE(r.id().empty());
    // The time comes from the clock handed to the client and not from the machine: nothing has
    // moved it, so it matches to the millisecond.
    EXPECT_EQ(r.answer.documents[0].created_at_ms, start_ms);
    auto again = insert("k2", levels, progress("k2", "Bo"));
    EXPECT_NE(again.id(), r.id());

    auto found = find(levels, cloud::equals(p::key, "k1"));
    ASSERT_TRUE(found.ok) << found.error.message;
    ASSERT_EQ(found.answer.documents.size(), 1u);
    EXPECT_EQ(found.id(), r.id());
    EXPECT_EQ(found.answer.documents[0].created_at_ms, start_ms);
    // Exactly the fields written: the id and the creation time stand beside the document.
    EXPECT_EQ(found.body(), doc);
}

TEST_P(conformance, WhatFindsOrAddressesNothingFailsAsNotFoundNotAsATransportFailure) {
    // Gives the players one document, so that the calls on them fail because nothing matches and
    // not because the collection is empty.
    insert("k1", players, player("k1", "Ann"));
    // Each row holds a call still to be made, and await supplies its handler. The key "nobody" is
    // not ann's own either, yet the answer has to be not_found: whether a document exists is
    // settled before whose it is.
    const std::vector<std::pair<const char*, std::function<void(cloud::result_handler)>>> calls = {
        {"an empty find", [&](auto h) { as("ann").find(db, matches, cloud::equals(f::player_1_id, "ann"), {}, h); }},
        {"an update by a key no document has",
         [&](auto h) { as("ann").update_by_key(db, players, "nobody", player("nobody", "N"), h); }},
        {"an update by an unknown id",
         [&](auto h) { as("ann").update_by_id(db, players, "nope", player("k1", "A"), h); }},
        {"a delete by an unknown id", [&](auto h) { as("ann").delete_by_id(db, players, "nope", h); }},
        {"a delete by a key no document has", [&](auto h) { as("ann").delete_by_key(db, players, "nobody", h); }},
    };
    for (const auto& [what, call] : calls) {
        auto r = await(queue, call);
        EXPECT_FALSE(r.ok) << what;
        EXPECT_EQ(r.kind(), failure_kind::not_found) << what << ": " << kind_name(r);
    }
}

TEST_P(conformance, BlankArgumentsFailAtOnceWithoutTouchingTheStore) {
    // Each row leaves one argument blank. Two spaces count as blank, while "  x" at the end of the
    // test is accepted: a name is refused only when nothing but spaces is in it.
    const std::vector<std::pair<const char*, std::function<void(cloud::result_handler)>>> calls = {
        {"user name", [&](auto h) { as("ann").create_user("", "pw", "a@mail.example", h); }},
        {"user name of spaces", [&](auto h) { as("ann").create_user("  ", "pw", "a@mail.example", h); }},
        {"user to delete", [&](auto h) { as("ann").delete_user("", h); }},
        {"document id", [&](auto h) { as("ann").update_by_id(db, matches, "", new_match("ann"), h); }},
        {"id to delete", [&](auto h) { as("ann").delete_by_id(db, matches, "", h); }},
        {"key value", [&](auto h) { as("ann").update_by_key(db, players, "", player("k", "A"), h); }},
        {"key to delete", [&](auto h) { as("ann").delete_by_key(db, players, "", h); }},
        {"device token", [&](auto h) { as("ann").store_device_token("ann", "", "Linux", h); }},
        {"token's user", [&](auto h) { as("ann").store_device_token("", "t0k3n", "Linux", h); }},
        {"push recipient", [&](auto h) { as("ann").send_push("", "hello", h); }},
        {"push text", [&](auto h) { as("ann").send_push("bo", "", h); }},
        {"Key in a document", [&](auto h) { as("ann").insert(db, players, player("", "A"), h); }},
    };
    for (const auto& [what, call] : calls) {
        auto r = await(queue, call);
        EXPECT_FALSE(r.ok) << what;
        // A blank id or key must not come back as not_found: that answer would mean the store had
        // been searched for it.
        EXPECT_EQ(r.kind(), failure_kind::invalid_argument) << what << ": " << kind_name(r);
    }
    // Nothing reached the store: the user name is free and no document was written.
    EXPECT_TRUE(await(queue, [&](auto h) { as("ann").create_user("  x", "pw", "a@mail.example", h); }).ok);
    // Both player documents in the table are called "A", so one search covers the insert and the
    // update by key.
    EXPECT_EQ(find(players, cloud::equals(p::nombre, "A")).kind(), failure_kind::not_found);
}

TEST_P(conformance, TheUserServiceCreatesOnceDeletesOnceAndAcceptsTheGeneratedAddress) {
    // Three characters and 67 more make 70, which is longer than the 64 that mail standards allow
    // before the at sign. An address check that kept to that limit would refuse the addresses
    // generated from such keys.
    const std::string key70 = "aZ9" + std::string(67, 'k');
    ASSERT_EQ(key70.size(), 70u);
    const std::string address = key70 + "@players.example.org";
    auto create = [&](const std::string& name, const std::string& mail) {
        // The new user makes the call, so each name acts through a client of its own.
        return await(queue, [&](auto h) { as(name).create_user(name, "9f8e7d6c5b4a", mail, h); });
    };
    auto remove_user = [&](const std::string& name) {
        return await(queue, [&](auto h) { as(name).delete_user(name, h); });
    };
    auto r = create(key70, address);
    EXPECT_TRUE(r.ok) << r.error.message;
    r = create(key70, address);
    EXPECT_EQ(r.kind(), failure_kind::conflict) << kind_name(r);
    EXPECT_TRUE(remove_user(key70).ok);
    r = remove_user(key70);
    // Together with the conflict that follows, this shows that deletion leaves a trace of the
    // name: it is gone for a second delete but still taken for a new user.
    EXPECT_EQ(r.kind(), failure_kind::not_found) << kind_name(r);
    // Its matches and messages name it still: nobody is made under it again.
    r = create(key70, address);
    EXPECT_EQ(r.kind(), failure_kind::conflict) << "a deleted user's name: " << kind_name(r);
    // Each address breaks one rule: no at sign, nothing before it, two of them, a domain without a
    // dot, and a space. The name is the same in every round, which works because none of them
    // creates the user.
    for (const char* bad : {"no-at-sign", "@players.example", "two@@example.org", "a@nodot", "a b@example.org"})
        EXPECT_EQ(create("someone", bad).kind(), failure_kind::invalid_argument) << bad;
    EXPECT_EQ(await(queue, [&](auto h) { as("x").create_user("x", "", "x@example.org", h); }).kind(),
              failure_kind::invalid_argument)
        << "blank password";
}

TEST_P(conformance, QueryOperatorsJoinedByAndAndOr) {
    insert("k1", levels, progress("k1", "Ann"));
    insert("k2", levels, progress("k2", "Bo"));
    insert("k3", levels, progress("k3", "Cy"));
    // Di alone has a blank picture, which the cases below use to tell her from the others.
    insert("k4", levels, {{p::key, "k4"}, {p::nombre, "Di"}, {p::foto, ""}, {p::paths, {9, 1, 1, 1}}});
    using namespace cloud;
    // The row that puts an "or" inside an "and" tests the grouping: k1 or k4 gives Ann and Di, and
    // the blank picture leaves Di. Read as "k1, or k4 with a blank picture" it would give Ann too.
    // An unknown value in a list is simply not found, and an empty list matches nothing rather
    // than everything.
    const std::vector<std::pair<query, std::set<std::string>>> cases = {
        {equals(p::key, "k2"), {"Bo"}},
        {not_equals(p::key, "k2"), {"Ann", "Cy", "Di"}},
        {in_list(p::key, {"k1", "k3", "zz"}), {"Ann", "Cy"}},
        {in_list(p::key, nlohmann::json::array()), {}},
        {both(not_equals(p::key, "k1"), not_equals(p::nombre, "Cy")), {"Bo", "Di"}},
        {either(equals(p::key, "k1"), equals(p::nombre, "Cy")), {"Ann", "Cy"}},
        {both(either(equals(p::key, "k1"), equals(p::key, "k4")), equals(p::foto, "")), {"Di"}},
        {equals(p::foto, "https://pictures.example/k3"), {"Cy"}},
        // Values keep their type: the text "k1" is not a number, and an array is no plain value.
        {equals(p::nombre, 5), {}},
    };
    for (const auto& [q, want] : cases) {
        auto r = find(levels, q);
        EXPECT_EQ(names(r), want) << to_json(q).dump();
        if (want.empty()) {
            // A query without hits is a failure of this kind and not a success with no documents.
            // The names alone cannot show that, since both give an empty set.
            EXPECT_EQ(r.kind(), failure_kind::not_found) << to_json(q).dump();
        }
    }
}

TEST_P(conformance, LimitOffsetAndBothOrdersWithTiesInOneMillisecondInInsertOrder) {
    // Five matches: two in one millisecond, then three more in another.
    std::vector<std::string> ids;
    for (int i = 0; i < 5; ++i) {
        // Matches 0 and 1 share the starting time, and 2, 3 and 4 the time 7 ms later, so the time
        // alone cannot put them in order.
        if (i == 2) *clock += 7;
        auto r = insert("ann", matches, new_match("ann", "", i));
        ASSERT_TRUE(r.ok) << r.error.message;
        ids.push_back(r.id());
    }
    auto page = [&](std::int64_t limit, std::int64_t offset, bool descending) {
        auto r =
            find(matches, cloud::equals(f::player_1_id, "ann"),
                 {.limit = limit, .offset = offset, .order_field = cloud::created_at_field, .descending = descending});
        std::vector<std::string> got;
        for (const auto& d : r.answer.documents) got.push_back(d.id);
        return got;
    };
    EXPECT_EQ(page(500, 0, false), ids);
    // Descending turns the ties round as well. Sorting by falling time but rising insert order
    // would give 2, 3, 4, 1, 0, and pages read in the two directions would no longer mirror each
    // other.
    EXPECT_EQ(page(500, 0, true), (std::vector<std::string>{ids[4], ids[3], ids[2], ids[1], ids[0]}));
    EXPECT_EQ(page(2, 1, false), (std::vector<std::string>{ids[1], ids[2]}));
    // The offset counts in the order asked for: skipping 4, 3 and 2 leaves 1 and 0.
    EXPECT_EQ(page(2, 3, true), (std::vector<std::string>{ids[1], ids[0]}));
    EXPECT_EQ(page(1, 0, false), (std::vector<std::string>{ids[0]}));
    // An offset equal to the number of matches is valid and leaves an empty page.
    EXPECT_TRUE(page(3, 5, false).empty());
}

TEST_P(conformance, TheGamesThreeQueriesFindWhatTheyName) {
    // The clock moves 1 ms between these inserts, so "oldest" and "newest" below never depend on
    // how ties are settled.
    const auto waiting = insert("ann", matches, new_match("ann")).id();
    *clock += 1;
    const auto friendly = insert("ann", matches, new_match("ann", "fb_77")).id();
    *clock += 1;
    const auto bo_waits = insert("bo", matches, new_match("bo")).id();
    *clock += 1;
    insert("cy", matches, new_match("cy"));  // a newer open match: the oldest must still come first
    insert("fb_77", levels, progress("fb_77", "Fi"));
    insert("fb_88", levels, progress("fb_88", "Gu"));

    // A friend who has not played yet finds the match through being named in it.
    auto list = cloud::match_list_query("fb_77");
    auto r = find(matches, list.where, list.options);
    ASSERT_EQ(r.answer.documents.size(), 1u);
    EXPECT_EQ(r.id(), friendly);
    list = cloud::match_list_query("ann");
    r = find(matches, list.where, list.options);
    ASSERT_EQ(r.answer.documents.size(), 2u);
    EXPECT_EQ(r.id(0), friendly) << "newest first";
    EXPECT_EQ(r.id(1), waiting);

    auto open = cloud::random_open_match_query("bo");
    r = find(matches, open.where, open.options);
    // Ann's and cy's matches are both open to bo, and only one comes back. His own is passed over,
    // and so is ann's friend match, which is meant for fb_77.
    ASSERT_EQ(r.answer.documents.size(), 1u);
    EXPECT_EQ(r.id(), waiting) << "the oldest open match of another creator";
    open = cloud::random_open_match_query("ann");
    r = find(matches, open.where, open.options);
    EXPECT_EQ(r.id(), bo_waits);

    // An id without a document, fb_99, is left out of the answer without failing the call.
    auto friends = cloud::friends_progress_query({"fb_88", "fb_99", "fb_77"});
    r = find(levels, friends.where, friends.options);
    EXPECT_EQ(names(r), (std::set<std::string>{"Fi", "Gu"}));
}

TEST_P(conformance, ValuesAreMatchedAsPlainTextAndNamesComeFromFixedLists) {
    insert("k1", players, player("k1", "' OR 1=1 --"));
    // The length has to be given, since a C string ends at the zero byte and would make this "a",
    // the name of k3. A store that cut text there would confuse the two, which the searches by
    // name below would show.
    insert("k2", players, player("k2", std::string("a\0b", 3)));
    insert("k3", players, player("k3", "a"));
    insert("k4", players, player("k4", "Robert'); DROP TABLE documents;--"));
    using cloud::equals;
    EXPECT_EQ(names(find(players, equals(p::nombre, "' OR 1=1 --"))), (std::set<std::string>{"' OR 1=1 --"}));
    EXPECT_EQ(names(find(players, equals(p::nombre, std::string("a\0b", 3)))),
              (std::set<std::string>{std::string("a\0b", 3)}));
    EXPECT_EQ(names(find(players, equals(p::nombre, "a"))), (std::set<std::string>{"a"}));
    // Were the value read as part of a condition, this would match every player; as plain text it
    // matches none.
    EXPECT_EQ(find(players, equals(p::key, "k1' OR '1'='1")).kind(), failure_kind::not_found);
    EXPECT_EQ(names(find(players, cloud::not_equals(p::key, "x"))).size(), 4u) << "nothing was dropped";

    // The names of databases, collections, fields and orders must come from known lists, and
    // values must have an accepted type and size. Every row is malformed in one way and has to be
    // refused as invalid, not as missing or as forbidden.
    const std::vector<std::pair<const char*, std::function<void(cloud::result_handler)>>> refused = {
        {"a collection not in the list",
         [&](auto h) { as("w").find(db, "sqlite_master", equals(p::key, "k1"), {}, h); }},
        {"another database", [&](auto h) { as("w").find("OTHER", players, equals(p::key, "k1"), {}, h); }},
        {"a field not in the list",
         [&](auto h) { as("w").find(db, players, equals("Key\") OR 1=1 --", "k1"), {}, h); }},
        {"a field of another collection",
         [&](auto h) { as("w").find(db, players, equals(f::player_1_id, "k1"), {}, h); }},
        {"an order field not in the list",
         [&](auto h) { as("w").find(db, players, equals(p::key, "k1"), {.limit = 5, .order_field = "body"}, h); }},
        {"a page size of 0", [&](auto h) { as("w").find(db, players, equals(p::key, "k1"), {.limit = 0}, h); }},
        {"a page size over 500", [&](auto h) { as("w").find(db, players, equals(p::key, "k1"), {.limit = 501}, h); }},
        {"a negative offset",
         [&](auto h) { as("w").find(db, players, equals(p::key, "k1"), {.limit = 5, .offset = -1}, h); }},
        {"an object as a value",
         [&](auto h) {
             // The braces make an object with one member, "$gt". An object given as a value is
             // refused rather than read as an operator.
             as("w").find(db, players, equals(p::key, nlohmann::json{{"$gt", ""}}), {}, h);
         }},
        {"a name of the store's own",
         [&](auto h) {
             // The creation time is the store's to give. A document carrying that name is refused,
             // not stored without the field.
             as("w").insert(db, players, {{p::key, "k9"}, {p::nombre, ""}, {p::foto, ""}, {"_$createdAt", 1}}, h);
         }},
        {"an alias over its cap", [&](auto h) { as("w").insert(db, players, player("k9", std::string(129, 'n')), h); }},
        {"a picture address over its cap",
         [&](auto h) {
             as("w").insert(db, players, {{p::key, "k9"}, {p::nombre, "N"}, {p::foto, std::string(2049, 'u')}}, h);
         }},
        {"a document over its cap",
         [&](auto h) {
             // The alias and the picture are short here, so it is the size of the whole document
             // that counts, unknown fields included.
             as("w").insert(db, players,
                            {{p::key, "k9"}, {p::nombre, "N"}, {p::foto, ""}, {"x", std::string(17000, 'x')}}, h);
         }},
        {"a query nested too deeply",
         [&](auto h) {
             auto q = equals(p::key, "k1");
             // Each round wraps the former query in a new pair, so the tree is 12 pairs deep
             // although it holds only 13 tests.
             for (int i = 0; i < 12; ++i) q = cloud::both(q, equals(p::key, "k1"));
             as("w").find(db, players, q, {}, h);
         }},
        {"a query of too many tests",
         [&](auto h) {
             // Built by hand to put all 65 tests side by side under one "or", so that their number
             // and not the depth is the reason for refusal.
             cloud::query q{cloud::query::kind::any_of, {}, {}, {}};
             for (int i = 0; i < 65; ++i) q.parts.push_back(equals(p::key, "k" + std::to_string(i)));
             as("w").find(db, players, q, {}, h);
         }},
        {"text that is not UTF-8", [&](auto h) { as("w").insert(db, players, player("k9", "\xff\xfe"), h); }},
    };
    for (const auto& [what, call] : refused) {
        auto r = await(queue, call);
        EXPECT_EQ(r.kind(), failure_kind::invalid_argument) << what << ": " << kind_name(r);
    }
}

TEST_P(conformance, AMembershipListLongerThanItsCapIsCutNotRefused) {
    insert("early", levels, progress("early", "Early"));
    insert("late", levels, progress("late", "Late"));
    nlohmann::json ids = nlohmann::json::array();
    // The list is 100 values too long. "early" stands at index 10, within the cap, and "late" 50
    // places past it.
    for (std::size_t i = 0; i < cloud::max_list_values + 100; ++i)
        ids.push_back(i == 10 ? "early" : i == cloud::max_list_values + 50 ? "late" : "id" + std::to_string(i));
    auto r = find(levels, cloud::in_list(p::key, ids));
    ASSERT_TRUE(r.ok) << r.error.message;
    // Late has a document but is cut off with the tail, and the call still succeeds. A caller with
    // a longer list gets no sign of the loss and has to split it.
    EXPECT_EQ(names(r), (std::set<std::string>{"Early"}));
}

TEST_P(conformance, KeyIsUniqueWithinThePlayersAndTheLevelProgress) {
    for (const auto& coll : {players, levels}) {
        // The two collections need different fields, so the same steps run on each with its own
        // kind of document.
        auto doc = [&](const std::string& key, const std::string& name) {
            return coll == players ? player(key, name) : progress(key, name);
        };
        SCOPED_TRACE(coll);
        ASSERT_TRUE(insert("old", coll, doc("old", "Old")).ok);
        ASSERT_TRUE(insert("other", coll, doc("other", "Other")).ok);
        EXPECT_EQ(insert("old", coll, doc("old", "Twin")).kind(), failure_kind::conflict);
        // The forms differ here. Where keys are owned, a user may write only under their own key,
        // and a foreign one is refused even when free. Elsewhere only uniqueness counts, so a
        // taken key is a conflict and a free one may be moved to.
        if (GetParam().owned_keys) {
            // Another's key is not this caller's to take, free or not.
            EXPECT_EQ(update_key(coll, "old", doc("other", "Moved")).kind(), failure_kind::refused);
            EXPECT_EQ(update_key(coll, "old", doc("new", "Moved")).kind(), failure_kind::refused);
            EXPECT_EQ(insert("old", coll, doc("new", "Squat")).kind(), failure_kind::refused);
            EXPECT_EQ(await(queue, [&](auto h) { as("other").delete_by_key(db, coll, "old", h); }).kind(),
                      failure_kind::refused);
            // Writing under the same key is allowed: a document does not conflict with itself.
            auto renamed = update_key(coll, "old", doc("old", "Renamed"));
            ASSERT_TRUE(renamed.ok) << renamed.error.message;
            EXPECT_EQ(renamed.body(), doc("old", "Renamed"));
        } else {
            EXPECT_EQ(update_key(coll, "old", doc("other", "Moved")).kind(), failure_kind::conflict);
            // Moving a document to a free key, as the social-network switch does.
            auto moved = update_key(coll, "old", doc("new", "Moved"));
            ASSERT_TRUE(moved.ok) << moved.error.message;
            EXPECT_EQ(moved.body(), doc("new", "Moved"));
            EXPECT_EQ(find(coll, cloud::equals(p::key, "old")).kind(), failure_kind::not_found);
            EXPECT_TRUE(insert("old", coll, doc("old", "Again")).ok) << "the old key is free again";
        }
        // Both branches arrive here with a document under "old", renamed in the first and inserted
        // again in the second, so its user can delete it in either form.
        EXPECT_TRUE(await(queue, [&](auto h) { as("old").delete_by_key(db, coll, "old", h); }).ok);
        EXPECT_TRUE(await(queue, [&](auto h) { as("other").delete_by_key(db, coll, "other", h); }).ok);
    }
    // Matches have no Key to address them by.
    EXPECT_EQ(update_key(matches, "ann", new_match("ann")).kind(), failure_kind::invalid_argument);
}

// --- match rules

struct insert_case {
    const char* name;
    std::string caller;
    // Gets a valid waiting match of ann and alters it. The caller then inserts what is left.
    std::function<void(nlohmann::json&)> change;
    bool accepted;
    // Read only when the insert is to fail. The default is for well-formed documents that break a
    // rule; rows with a value no match may ever hold name invalid_argument instead.
    failure_kind kind = failure_kind::refused;
};

TEST_P(conformance, AMatchInsertIsCheckedAgainstItsCaller) {
    // The kind of failure follows a pattern: 75 seconds, 7 letters, a count as text or a missing
    // field is invalid whoever sends it, while a good value in the wrong state, such as a match
    // that is new and already ended, is refused. Counts of 2^63 and more do not fit a signed
    // 64-bit integer and would turn negative if forced into one.
    const std::vector<insert_case> cases = {
        {"a waiting match by its creator", "ann", [](auto&) {}, true},
        {"a friend match", "ann", [](auto& d) { d = new_match("ann", "fb_7"); }, true},
        {"every time and letter count", "ann",
         [](auto& d) {
             d = new_match("ann", "", 0, {120, 3});
         },
         true},
        {"six letters in 60 s", "ann",
         [](auto& d) {
             d = new_match("ann", "", 0, {60, 6});
         },
         true},
        {"made for someone else", "bo", [](auto&) {}, false},
        {"made by nobody signed in", "", [](auto&) {}, false},
        {"75 seconds", "ann",
         [](auto& d) {
             d[f::match_config] = {75, 5};
         },
         false, failure_kind::invalid_argument},
        {"7 letters", "ann",
         [](auto& d) {
             d[f::match_config] = {90, 7};
         },
         false, failure_kind::invalid_argument},
        {"2 letters", "ann",
         [](auto& d) {
             d[f::match_config] = {90, 2};
         },
         false, failure_kind::invalid_argument},
        {"a config of three", "ann",
         [](auto& d) {
             d[f::match_config] = {90, 5, 1};
         },
         false, failure_kind::invalid_argument},
        {"negative words", "ann", [](auto& d) { d[f::player_1_words] = -1; }, false, failure_kind::invalid_argument},
        {"half a word", "ann", [](auto& d) { d[f::player_1_words] = 2.5; }, false, failure_kind::invalid_argument},
        {"the most words", "ann", [](auto& d) { d[f::player_1_words] = cloud::max_whole; }, true},
        {"one word past the most", "ann", [](auto& d) { d[f::player_1_words] = cloud::max_whole + 1; }, false,
         failure_kind::invalid_argument},
        {"2^63 words", "ann", [](auto& d) { d[f::player_1_words] = std::uint64_t{1} << 63; }, false,
         failure_kind::invalid_argument},
        {"2^64 - 1 words", "ann", [](auto& d) { d[f::player_1_words] = ~std::uint64_t{0}; }, false,
         failure_kind::invalid_argument},
        {"not said to be new", "ann", [](auto& d) { d[f::is_new_match] = false; }, false},
        {"words as text", "ann", [](auto& d) { d[f::player_1_words] = "3"; }, false, failure_kind::invalid_argument},
        {"Esperando as a boolean", "ann", [](auto& d) { d[f::esperando] = true; }, false,
         failure_kind::invalid_argument},
        {"a field missing", "ann", [](auto& d) { d.erase(f::rendido); }, false, failure_kind::invalid_argument},
        {"waiting with a turn", "ann", [](auto& d) { d[f::turno] = "bo"; }, false},
        {"waiting with a second player", "ann", [](auto& d) { d[f::player_2_id] = "bo"; }, false},
        {"a friend match that is not the friend's turn", "ann",
         [](auto& d) { d = new_match("ann", "fb_7"), d[f::turno] = "zed"; }, false},
        {"a challenge of oneself", "ann", [](auto& d) { d = new_match("ann", "ann"); }, false},
        {"the creator's own turn", "ann", [](auto& d) { d = new_match("ann", "fb_7"), d[f::turno] = "ann"; }, false},
        {"already ended", "ann", [](auto& d) { d[f::is_match_ended] = true; }, false},
        {"with a winner", "ann", [](auto& d) { d[f::ganador] = "ann"; }, false},
        {"with the second player's words", "ann", [](auto& d) { d[f::player_2_words] = 4; }, false},
    };
    for (const auto& c : cases) {
        // Made anew for each row, so that changes do not add up and each failure has one cause.
        auto doc = new_match("ann");
        c.change(doc);
        auto r = insert(c.caller.empty() ? "" : c.caller, matches, doc);
        EXPECT_EQ(r.ok, c.accepted) << c.name << ": " << (r.ok ? "" : r.error.message);
        if (!c.accepted) {
            EXPECT_EQ(r.kind(), c.kind) << c.name << ": " << kind_name(r);
        }
    }
}

// One attempt to update a match. No kind of failure is given, since the tests expect every
// rejected row to be refused as against the rules.
struct update_case {
    const char* name;
    std::string caller;
    // The write, made from the stored document and its id.
    std::function<nlohmann::json(const nlohmann::json&, const std::string&)> write;
    bool accepted;
};

TEST_P(conformance, AClaimHappensOnceAndNeverByTheCreator) {
    // A claim closes the waiting match and makes the caller its second player, with the turn. The
    // rejected rows either have the wrong caller or change one thing in an otherwise good claim;
    // the creator's words, alias and settings must come through untouched.
    const std::vector<update_case> cases = {
        {"a joiner", "bo", [](auto& s, auto& id) { return claim_of(s, id, "bo"); }, true},
        {"the creator", "ann", [](auto& s, auto& id) { return claim_of(s, id, "ann"); }, false},
        // Refused by the creator rule alone: the turn stays with someone else, so no other rule
        // of a claim has anything to refuse.
        {"the creator, the turn left to another", "ann",
         [](auto& s, auto& id) {
             auto c = claim_of(s, id, "ann");
             c[f::turno] = "bo";
             return c;
         },
         false},
        {"naming someone else as player 2", "bo", [](auto& s, auto& id) { return claim_of(s, id, "cy"); }, false},
        {"with the creator's words changed", "bo",
         [](auto& s, auto& id) {
             auto c = claim_of(s, id, "bo");
             c[f::player_1_words] = 0;
             return c;
         },
         false},
        {"with the creator's alias changed", "bo",
         [](auto& s, auto& id) {
             auto c = claim_of(s, id, "bo");
             c[f::player_1_alias] = "Loser";
             return c;
         },
         false},
        {"with match_config changed", "bo",
         [](auto& s, auto& id) {
             auto c = claim_of(s, id, "bo");
             c[f::match_config] = {60, 3};
             return c;
         },
         false},
        {"still waiting", "bo",
         [](auto& s, auto& id) {
             auto c = claim_of(s, id, "bo");
             c[f::esperando] = "true";
             return c;
         },
         false},
        {"giving the turn to the creator", "bo",
         [](auto& s, auto& id) {
             auto c = claim_of(s, id, "bo");
             c[f::turno] = "ann";
             return c;
         },
         false},
        {"by nobody signed in", "", [](auto& s, auto& id) { return claim_of(s, id, ""); }, false},
    };
    for (const auto& c : cases) {
        // Every row needs a waiting match of its own, because an accepted claim closes the match
        // to the rows after it.
        const auto id = waiting_match();
        const auto stored = stored_match(id);
        auto r = update(c.caller, id, c.write(stored, id));
        EXPECT_EQ(r.ok, c.accepted) << c.name << ": " << (r.ok ? "" : r.error.message);
        if (!c.accepted) {
            EXPECT_EQ(r.kind(), failure_kind::refused) << c.name << ": " << kind_name(r);
            // The whole document is compared, so a write that was refused but partly applied would
            // show.
            EXPECT_EQ(stored_match(id), stored) << c.name << " changed the stored match";
        }
    }
    // Once: a second joiner, and the first joiner claiming again, are refused.
    const auto id = waiting_match();
    const auto stored = stored_match(id);
    // All three claims are built from the state before the first one. The store has to judge them
    // by what it holds now and not by the state they were made from.
    ASSERT_TRUE(update("bo", id, claim_of(stored, id, "bo")).ok);
    EXPECT_EQ(update("cy", id, claim_of(stored, id, "cy")).kind(), failure_kind::refused);
    // No idempotency key is sent, so this counts as a new claim and is refused. With a key, the
    // repeat would get the first answer back.
    EXPECT_EQ(update("bo", id, claim_of(stored, id, "bo")).kind(), failure_kind::refused);
    const auto now = stored_match(id);
    EXPECT_EQ(now[f::player_2_id], "bo");
    // This field holds the text "true" or "false"; a JSON boolean is rejected on insert.
    EXPECT_EQ(now[f::esperando], "false");
    // The refused rows above left their matches waiting, so the pool is not empty and the loop has
    // matches to go through.
    auto open = find(matches, cloud::equals(f::esperando, cloud::waiting_yes));
    for (const auto& d : open.answer.documents) EXPECT_NE(d.id, id) << "a joined match leaves the pool";
}

TEST_P(conformance, TheSecondPlayerEndsAMatchOnceAndTheStoreDecidesTheWinner) {
    struct end_case {
        int creator_words, joiner_words;
        // `claimed` is the winner the joiner's write names, and `winner` the one the store must
        // record whatever was claimed.
        std::string claimed, winner;
    };
    // In the second row the joiner claims to have won with 3 words against 5, and the record still
    // says "ann". In the last one the joiner names the creator and wins all the same, 9 to 2.
    // Equal counts, zero included, give "TIE".
    const std::vector<end_case> ends = {
        {5, 7, "", "bo"}, {5, 3, "bo", "ann"}, {4, 4, "bo", "TIE"}, {0, 0, "", "TIE"}, {2, 9, "ann", "bo"}};
    for (const auto& e : ends) {
        const auto id = waiting_match(e.creator_words);
        auto claimed = claim_of(stored_match(id), id, "bo");
        ASSERT_TRUE(update("bo", id, claimed).ok);
        auto r = update("bo", id, end_of(claimed, id, e.joiner_words, e.claimed));
        ASSERT_TRUE(r.ok) << r.error.message;
        // The answer carries the winner the store worked out, so a client can show it without
        // another read.
        EXPECT_EQ(r.body()[f::ganador], e.winner) << e.creator_words << " to " << e.joiner_words;
        EXPECT_EQ(stored_match(id)[f::ganador], e.winner);
        EXPECT_EQ(stored_match(id)[f::player_2_words], e.joiner_words);
    }

    // One match serves all the rows that follow, as none of them may change it. The good end after
    // the loop succeeds only if it is still open.
    const auto id = waiting_match(5);
    auto claimed = claim_of(stored_match(id), id, "bo");
    ASSERT_TRUE(update("bo", id, claimed).ok);
    // The writes are built from the claim captured here and ignore the stored document they are
    // passed; only the id is taken from the arguments.
    const std::vector<update_case> refused = {
        {"by the creator", "ann", [&](auto&, auto& i) { return end_of(claimed, i, 3); }, false},
        {"by a third player", "cy", [&](auto&, auto& i) { return end_of(claimed, i, 3); }, false},
        {"with the creator's words changed", "bo",
         [&](auto&, auto& i) {
             auto d = end_of(claimed, i, 3);
             d[f::player_1_words] = 0;
             return d;
         },
         false},
        {"with match_config changed", "bo",
         [&](auto&, auto& i) {
             auto d = end_of(claimed, i, 3);
             d[f::match_config] = {120, 6};
             return d;
         },
         false},
        {"handing player 2 to someone else", "bo",
         [&](auto&, auto& i) {
             auto d = end_of(claimed, i, 3);
             d[f::player_2_id] = "cy";
             return d;
         },
         false},
        {"that does not end it", "bo",
         [&](auto&, auto& i) {
             auto d = end_of(claimed, i, 3);
             d[f::is_match_ended] = false;
             return d;
         },
         false},
    };
    for (const auto& c : refused) {
        auto r = update(c.caller, id, c.write(claimed, id));
        EXPECT_EQ(r.kind(), failure_kind::refused) << c.name << ": " << kind_name(r);
    }
    ASSERT_TRUE(update("bo", id, end_of(claimed, id, 8)).ok);
    EXPECT_EQ(update("bo", id, end_of(claimed, id, 9)).kind(), failure_kind::refused) << "a second end";
    // The first end, with 8 words, stands; the later 9 is not recorded.
    EXPECT_EQ(stored_match(id)[f::player_2_words], 8);
}

TEST_P(conformance, AFriendEndsTheirMatchAndAnEndOverALostClaimStillCounts) {
    // A match against a named friend needs no claim: the friend has the turn from the start and
    // may send the end at once.
    auto r = insert("ann", matches, new_match("ann", "fb_7", 3));
    ASSERT_TRUE(r.ok);
    const auto friendly = r.id();
    EXPECT_EQ(update("bo", friendly, end_of(r.body(), friendly, 9)).kind(), failure_kind::refused);
    auto end = update("fb_7", friendly, end_of(r.body(), friendly, 4));
    ASSERT_TRUE(end.ok) << end.error.message;
    // The friend's 4 words beat ann's 3.
    EXPECT_EQ(end.body()[f::ganador], "fb_7");

    // The joiner's claim write was lost; their end write arrives on the still-waiting match.
    const auto id = waiting_match(6);
    // The claim is only built here and never sent. The single end write therefore has to do both,
    // join the match and finish it, and bo loses 2 to 6.
    auto direct = update("bo", id, end_of(claim_of(stored_match(id), id, "bo"), id, 2));
    ASSERT_TRUE(direct.ok) << direct.error.message;
    EXPECT_EQ(direct.body()[f::ganador], "ann");
    // The end also takes the match out of the waiting pool, so nobody can join it afterwards.
    EXPECT_EQ(stored_match(id)[f::esperando], "false");
}

TEST_P(conformance, EitherPlayerDeletesAMatchAndNobodyElse) {
    const auto id = waiting_match();
    ASSERT_TRUE(update("bo", id, claim_of(stored_match(id), id, "bo")).ok);
    EXPECT_EQ(remove("cy", id).kind(), failure_kind::refused);
    // With nobody signed in the caller is neither player, and is refused like a stranger.
    EXPECT_EQ(remove("", id).kind(), failure_kind::refused);
    EXPECT_TRUE(remove("bo", id).ok);
    EXPECT_EQ(remove("bo", id).kind(), failure_kind::not_found);
    // Still waiting, so it has no second player; its creator can withdraw it alone.
    const auto mine = waiting_match();
    EXPECT_TRUE(remove("ann", mine).ok);
    // An end write after the other player deleted the match fails.
    const auto gone = waiting_match();
    auto claimed = claim_of(stored_match(gone), gone, "bo");
    ASSERT_TRUE(update("bo", gone, claimed).ok);
    ASSERT_TRUE(remove("ann", gone).ok);
    // The answer is not_found and not refused, which lets the joiner tell a deleted match from one
    // that has been ended already.
    EXPECT_EQ(update("bo", gone, end_of(claimed, gone, 3)).kind(), failure_kind::not_found);
}

TEST_P(conformance, ARetriedWriteGetsItsFirstAnswerBack) {
    // An insert retried with its key is stored once.
    auto first = insert("ann", matches, new_match("ann"), "insert-1");
    ASSERT_TRUE(first.ok);
    *clock += 50;
    auto again = insert("ann", matches, new_match("ann"), "insert-1");
    ASSERT_TRUE(again.ok);
    EXPECT_EQ(again.id(), first.id());
    // The clock is 50 ms further on, so an equal creation time means that the first answer was
    // given back and no new one made.
    EXPECT_EQ(again.answer.documents[0].created_at_ms, first.answer.documents[0].created_at_ms);
    auto list = cloud::match_list_query("ann");
    // Equal ids alone would not rule out a second stored copy, so the matches are counted too.
    EXPECT_EQ(find(matches, list.where, list.options).answer.documents.size(), 1u);

    // A claim whose answer was lost, retried: the first answer again, not "joined already".
    const auto id = first.id();
    const auto claim = claim_of(first.body(), id, "bo");
    ASSERT_TRUE(update("bo", id, claim, "claim-1").ok);
    // By now bo has joined and a new claim would be refused, as the claim test shows. Only the key
    // makes this succeed.
    auto retried = update("bo", id, claim, "claim-1");
    EXPECT_TRUE(retried.ok) << retried.error.message;
    EXPECT_EQ(retried.body()[f::player_2_id], "bo");

    // A refusal is an answer too, and the key of one write cannot carry another.
    auto no = update("cy", id, claim_of(first.body(), id, "cy"), "claim-2");
    EXPECT_EQ(no.kind(), failure_kind::refused);
    EXPECT_EQ(update("cy", id, claim_of(first.body(), id, "cy"), "claim-2").kind(), failure_kind::refused);
    // The key belongs to the claim, and an end sent under it is a different write. Answering with
    // the claim's result would hide that the end was not done, so the call fails as invalid, and
    // the next check finds the match still open.
    EXPECT_EQ(update("bo", id, end_of(claim, id, 9), "claim-1").kind(), failure_kind::invalid_argument);
    EXPECT_EQ(stored_match(id)[f::is_match_ended], false);

    // The same key from another player is theirs alone.
    EXPECT_TRUE(insert("cy", matches, new_match("cy"), "insert-1").ok);
    // Keys are kept per user: cy's repeat gets cy's own first answer and not ann's match stored
    // under the same text.
    EXPECT_NE(insert("cy", matches, new_match("cy"), "insert-1").id(), first.id());
}

TEST_P(conformance, TheWinnerOfTheLargestCountsIsTheOneWithMoreAndNoCountPassesTheRange) {
    const struct {
        const char* what;
        std::int64_t first;
        // Held as JSON, because 2^63 and 2^64 - 1 exceed what std::int64_t can hold; forced into
        // one they would become its lowest value and -1.
        nlohmann::json second;
        const char* winner;  // nullptr: the end is refused as malformed
    } cases[] = {
        {"both at the most, a tie", cloud::max_whole, cloud::max_whole, "TIE"},
        {"the creator by one at the top", cloud::max_whole, cloud::max_whole - 1, "ann"},
        {"the second by one at the top", cloud::max_whole - 1, cloud::max_whole, "bo"},
        {"a second count of 2^63", 3, std::uint64_t{1} << 63, nullptr},
        {"a second count of 2^64 - 1", 3, ~std::uint64_t{0}, nullptr},
        {"a second count past the most", 3, cloud::max_whole + 1, nullptr},
    };
    for (const auto& c : cases) {
        auto made = insert("ann", matches, new_match("ann", "bo", static_cast<int>(c.first)));
        ASSERT_TRUE(made.ok) << c.what << ": " << made.error.message;
        auto end = end_of(made.body(), made.id(), 0);
        // Replaces the 0 given to end_of, which is only a placeholder for counts that may not fit
        // an integer argument.
        end[f::player_2_words] = c.second;
        auto r = update("bo", made.id(), end);
        if (!c.winner) {
            EXPECT_EQ(r.kind(), failure_kind::invalid_argument) << c.what << ": " << kind_name(r);
            // The malformed end must leave no trace: the match stays open for a good one.
            EXPECT_EQ(stored_match(made.id())[f::is_match_ended], false) << c.what;
            continue;
        }
        ASSERT_TRUE(r.ok) << c.what << ": " << r.error.message;
        EXPECT_EQ(stored_match(made.id())[f::ganador], c.winner) << c.what;
    }
}

TEST_P(conformance, ADocumentNestedPastTheBoundIsRefusedOnEveryWrite) {
    // Built by moves: a copy of a deep value recurses once a level.
    auto nested = [](int depth) {
        // Starts from the number 1 and puts one array around it per round, so a depth of 3 gives
        // [[[1]]].
        nlohmann::json v = 1;
        for (int i = 0; i < depth; ++i) {
            nlohmann::json outer = nlohmann::json::array();
            outer.push_back(std::move(v));
            v = std::move(outer);
        }
        return v;
    };
    // The document itself is one level; a field within the bound is kept as an unknown field.
    auto doc = new_match("ann");
    // With the document as one level, this many arrays reach the bound exactly, and the insert has
    // to succeed.
    doc["extra"] = nested(cloud::max_document_depth - 1);
    auto kept = insert("ann", matches, doc);
    ASSERT_TRUE(kept.ok) << kept.error.message;
    // The first depth is one level over once the document is counted, the nearest case that fails.
    // The others check that much deeper values get an orderly answer too, where unbounded
    // recursion could exhaust the stack.
    for (int depth : {cloud::max_document_depth, 64, 1000}) {
        auto deep = new_match("ann");
        deep["extra"] = nested(depth);
        EXPECT_EQ(insert("ann", matches, deep).kind(), failure_kind::invalid_argument) << depth << " deep";
        // Starts from the stored match, whose own "extra" is within the bound; the next line
        // replaces it, so depth is the only thing wrong with the claim.
        auto claim = claim_of(kept.body(), kept.id(), "bo");
        claim["extra"] = nested(depth);
        EXPECT_EQ(update("bo", kept.id(), claim).kind(), failure_kind::invalid_argument) << depth << " deep claim";
        auto player_doc = player("ann", "Ann");
        player_doc["extra"] = nested(depth);
        EXPECT_EQ(insert("ann", players, player_doc).kind(), failure_kind::invalid_argument) << depth << " deep player";
    }
    // None of the refused claims by bo took hold, so the match is still waiting.
    EXPECT_EQ(stored_match(kept.id())[f::esperando], "true");
}

TEST_P(conformance, AMatchWriteResentLongAfterTheReplyWindowGetsItsFirstAnswer) {
    // The match names bo, so he can end it without claiming it first.
    auto first = insert("ann", matches, new_match("ann", "bo"), "turn-of-monday");
    ASSERT_TRUE(first.ok);
    auto end = end_of(first.body(), first.id(), 7);
    ASSERT_TRUE(update("bo", first.id(), end, "end-of-monday").ok);
    // A device off for a month; other writes meanwhile clear what they may.
    *clock += 31LL * 24 * 3600 * 1000;
    // A write by someone else gives the store an occasion to drop old answers; those of match
    // writes have to survive it.
    ASSERT_TRUE(insert("cy", matches, new_match("cy"), "later-write").ok);
    auto again = insert("ann", matches, new_match("ann", "bo"), "turn-of-monday");
    ASSERT_TRUE(again.ok) << again.error.message;
    EXPECT_EQ(again.id(), first.id());
    // The match has ended, so a store that had forgotten the key would judge this anew and refuse
    // it as a second end. Success can only come from the kept answer.
    auto ended_again = update("bo", first.id(), end, "end-of-monday");
    EXPECT_TRUE(ended_again.ok) << "the first answer, not \"the match has ended\": " << ended_again.error.message;
    auto list = cloud::match_list_query("ann");
    // A forgotten insert key would show here as a second match.
    EXPECT_EQ(find(matches, list.where, list.options).answer.documents.size(), 1u);
}

TEST_P(conformance, TheListsTwoPartsHoldTheOwnMatchesAndTheChallengesApart) {
    auto mine = insert("ann", matches, new_match("ann", "bo"));
    auto joined = insert("cy", matches, new_match("cy"));
    ASSERT_TRUE(mine.ok && joined.ok);
    // By joining, ann becomes a player of cy's match, and it moves from the challenges to her own
    // matches.
    ASSERT_TRUE(update("ann", joined.id(), claim_of(joined.body(), joined.id(), "ann")).ok);
    // Each match has another creator, who inserts it themselves, as the store accepts a match only
    // from its creator.
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(insert("spam" + std::to_string(i), matches, new_match("spam" + std::to_string(i), "ann")).ok);
    auto ids = [](const result& r) {
        std::set<std::string> out;
        for (const auto& d : r.answer.documents) out.insert(d.id);
        return out;
    };
    auto own = cloud::own_matches_query("ann");
    auto found = find(matches, own.where, own.options);
    ASSERT_TRUE(found.ok) << found.error.message;
    // The three challenges name ann as well but are missing here. Many of them cannot crowd her
    // own matches off a page, because the two lists are fetched by separate queries.
    EXPECT_EQ(ids(found), (std::set<std::string>{mine.id(), joined.id()}));
    auto open = cloud::open_challenges_query("ann");
    found = find(matches, open.where, open.options);
    ASSERT_TRUE(found.ok) << found.error.message;
    // The match ann joined is hers to play too and is still not counted, so the turn alone does
    // not make a match an open challenge.
    EXPECT_EQ(found.answer.documents.size(), 3u);
    for (const auto& d : found.answer.documents) EXPECT_EQ(d.body[f::turno], "ann");
}

TEST_P(conformance, PushesAndDeviceTokensAreAccepted) {
    // Ann and bo share a match before she sends him anything, so this test says nothing about a
    // push between strangers.
    ASSERT_TRUE(insert("ann", matches, new_match("ann", "bo")).ok);
    EXPECT_TRUE(await(queue, [&](auto h) { as("ann").store_device_token("ann", "tok-1", "Linux", h); }).ok);
    EXPECT_TRUE(await(queue, [&](auto h) { as("ann").send_push("bo", "Ann has challenged you!", h); }).ok);
    // Text that is too long fails as an invalid argument, as blank text does; it is not shortened
    // to fit.
    EXPECT_EQ(await(queue, [&](auto h) { as("ann").send_push("bo", std::string(1025, 'x'), h); }).kind(),
              failure_kind::invalid_argument);
}

// A new form of the store needs only an entry in cloud_forms() to go through every test here. Its
// name becomes part of the test names, so it must be unique and made of letters, digits and
// underscores, as GoogleTest demands.
INSTANTIATE_TEST_SUITE_P(forms, conformance, ::testing::ValuesIn(cloud_forms()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
