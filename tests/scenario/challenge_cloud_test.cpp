// The challenges' cloud side through the whole game: the cloud connector, the match manager and
// the match status panel over an embedded store file, with a stand-in board. The other player is
// a plain cloud client on the same file.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "cloud/cloud_forms.hpp"
#include "cloud/match_rules.hpp"
#include "display/alertas/alert_multiplayer_status.hpp"
#include "managers/match_keys.hpp"
#include "match/cloud_values.hpp"
#include "match/match_record.hpp"
#include "support/cloud_players.hpp"
#include "support/temp_dir.hpp"

namespace {

namespace k = match_keys;
namespace keys = mc_app42_keys;
using test_support::cloud_player;
using test_support::faulty_client;
using op = cloud::operation;

// Another player on the same store, outside the game.
struct other_player {
    // Opens its own client on the given cloud file, with its own answer queue, and names itself by
    // `key`. Two of these on one file need different keys: with the default both would be the same
    // player.
    explicit other_player(const std::string& file, std::string key = "other-player-key") : key(std::move(key)) {
        client = std::make_unique<cloud::embedded_cloud_client>(
            cloud::embedded_cloud_client::options{file, queue.poster(), std::chrono::milliseconds(20), {}});
        // The parameter has the member's name and has been moved from by now, so a plain `key`
        // here would hand over the emptied parameter.
        client->set_user(this->key);
    }
    // A waiting match of this player with `words` words; its id.
    std::string waiting_match(int words, nlohmann::json config = {60, 3}) {
        // The insert is awaited on this player's own queue, so the match is in the store when the
        // id comes back. The config is a pair of seconds and letters, so {60, 3} is a minute with
        // three letters. A failed insert is recorded as a test failure and gives an empty id.
        auto r = cloud_test::await(queue, [&](cloud::result_handler h) {
            client->insert(cloud::database_name, cloud::matches_collection,
                           cloud_test::new_match(key, "", words, std::move(config)), h);
        });
        EXPECT_TRUE(r.ok) << r.error.message;
        return r.ok ? r.id() : "";
    }
    // Reads past the game's own connector, so a test can compare what the store holds with what
    // the game believes. A query that fails gives an empty vector, the same as one that finds
    // nothing.
    std::vector<cloud::stored_document> find(const char* collection, const cloud::query& q) {
        auto r = cloud_test::await(queue, [&](cloud::result_handler h) {
            client->find(cloud::database_name, collection, q, {.limit = 100}, h);
        });
        return r.ok ? r.answer.documents : std::vector<cloud::stored_document>{};
    }
    // Members are destroyed in reverse order: `client` is declared after `queue` and so goes
    // first, while the queue it was given a poster for still exists.
    cloud::answer_queue queue;
    std::string key;
    std::unique_ptr<cloud::embedded_cloud_client> client;
};

// Rows written straight into the store file, past every rule, as a damaged file or a hostile
// program on the machine leaves them: (created_at, body text), in one transaction.
void raw_matches(const std::string& file, const std::vector<std::pair<std::int64_t, std::string>>& rows) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // The game's client and the other players have the same file open, so the write lock may be
    // taken for a moment. SQLite then retries for up to ten seconds instead of failing with
    // SQLITE_BUSY at once.
    sqlite3_busy_timeout(db, 10000);
    // IMMEDIATE takes the write lock here and not at the first insert, so any waiting happens
    // before a row is written. One transaction also means one commit for the 600 rows of the flood
    // test.
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    sqlite3_stmt* s = nullptr;
    // The id is 'raw-' and 16 hex digits from 8 random bytes, so rows of several calls do not
    // collide. The creation time is bound by the caller, which lets a test make a row older or
    // newer than any match.
    ASSERT_EQ(sqlite3_prepare_v2(db,
                                 "INSERT INTO documents (id, collection, doc_key, created_at, body)"
                                 " VALUES ('raw-' || hex(randomblob(8)), 'glimora_matches', NULL, ?, ?)",
                                 -1, &s, nullptr),
              SQLITE_OK)
        << sqlite3_errmsg(db);
    for (const auto& [at, body] : rows) {
        sqlite3_bind_int64(s, 1, at);
        // The length is given, so the text goes in byte for byte. SQLITE_TRANSIENT makes SQLite
        // take its own copy.
        sqlite3_bind_text(s, 2, body.data(), static_cast<int>(body.size()), SQLITE_TRANSIENT);
        EXPECT_EQ(sqlite3_step(s), SQLITE_DONE) << sqlite3_errmsg(db);
        // A statement that has been stepped must be reset before new values can be bound for the
        // next row.
        sqlite3_reset(s);
    }
    sqlite3_finalize(s);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// A depth of 3 gives "[[[]]]". Making it as text needs no recursion, however deep it is.
std::string nested_text(int depth) {
    return std::string(static_cast<std::size_t>(depth), '[') + std::string(static_cast<std::size_t>(depth), ']');
}

// What the connector tells the match list.
struct list_watch {
    // Listens from construction on, so one made after `player()` does not count the load of the
    // sign-in. Each load is answered by one of the three ids, and the sum of the three counters
    // tells a test how many loads have been answered.
    list_watch() {
        events::listen(ProjectEvent::CARGAR_DATOS, *this, life, [](list_watch& w, const ProjectEvent& e) {
            const std::string id = e.id_text();
            if (id == mc_app42_ids::turnos) {
                ++w.lists;
                // A new list replaces the rows of the one before. An empty or failed answer does
                // not touch them, so `rows` is the last list that came.
                w.rows.clear();
                if (auto l = e.param(keys::turnos).as_list())
                    for (const auto& r : *l) w.rows.push_back(cloud_values::to_json(r));
            }
            if (id == mc_app42_ids::sin_turnos) ++w.empties;
            if (id == mc_app42_ids::turnos_fallidos) ++w.failures;
        });
    }
    int lists = 0, empties = 0, failures = 0;
    std::vector<nlohmann::json> rows;
    // Declared last and so destroyed first, before the counters and rows that the listener writes
    // to.
    events::lifetime life;
};

// Each test gets its own directory with two files: the cloud store that all players share, and
// this player's local store. Destroying a player and calling `player()` again on the same two
// files stands for the next run of the game on the same device.
class challenge_cloud : public ::testing::Test {
protected:
    // Must stay ahead of the two paths: members are initialized in the order they are declared,
    // and both ask it for a file name.
    test_support::temp_dir work;
    std::string cloud_file = work.file("cloud.sqlite");
    std::string store_file = work.file("player.sqlite");

    // Returns a player who is signed in, with the requests that follow the sign-in finished too,
    // so counts taken afterwards start from rest. The check is an EXPECT because gtest's ASSERT
    // needs a function that returns void. Callers that pass false never use `faults()`.
    std::unique_ptr<cloud_player> player(bool faulty = true) {
        auto p = std::make_unique<cloud_player>(store_file, cloud_file, faulty);
        p->enter_challenges();
        EXPECT_TRUE(p->settle([&] { return p->h.datos().get_bool(keys::serverconect); }));
        p->settle();
        return p;
    }
    // The player claims the other's waiting match and plays `words` words on it.
    void claim_and_play(cloud_player& p, int words) {
        // Needs a match that waits in the store. Without one the search ends in a match of the
        // player's own, where `crearjuego` is true, and the assertion after the board opens tells
        // the two apart.
        p.send_app42(mc_app42_ids::cargar_random);
        ASSERT_TRUE(p.settle([&] { return p.boards_opened == 1; }));
        ASSERT_FALSE(p.h.datos().get_bool(k::crearjuego)) << "the claim was not made";
        p.end_turn(words);
        p.settle();
    }
    std::vector<cloud::stored_document> matches() { return test_support::stored_matches(cloud_file); }
    // What the connector tells of the records asked for in this run.
    static ::testing::AssertionResult writes_are(cloud_player& p, const mc_app42::write_tally& want) {
        const auto& got = p.connector()->writes();
        if (got.asked == want.asked && got.stored == want.stored && got.refused == want.refused &&
            got.kept == want.kept)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "asked " << got.asked << ", stored " << got.stored << ", refused "
                                             << got.refused << ", kept " << got.kept;
    }
};

TEST_F(challenge_cloud, TheDuelButtonOnANewStoreMakesTheCloudUserAndSignsInOncePerRun) {
    auto p = player();
    auto& d = p->h.datos();
    const std::string key = p->key();
    EXPECT_EQ(key.size(), 70u);
    EXPECT_EQ(d.get_text(keys::localPlayer_id), key);
    EXPECT_EQ(d.get_text("username"), "Player");
    EXPECT_EQ(d.get_text("email"), key + "@wendrake.invalid");
    auto* f = p->faults();
    EXPECT_EQ(f->count(op::create_user), 1);
    EXPECT_EQ(f->count(op::insert), 1) << "the player document";
    // A client outside the game looks into the file, so the check does not rest on what the game's
    // own connector reports.
    other_player look(cloud_file);
    EXPECT_EQ(look.find(cloud::players_collection, cloud::equals("Key", key)).size(), 1u);

    // Entering again in the same run only loads the list.
    p->h.datos().set("board_type_game", "MULTIPLAYER");
    EventCentral::getInstance().send(ProjectEvent::CHANGE_SCREEN, "open_challenges");
    p->settle();
    EXPECT_EQ(f->count(op::create_user), 1);
    EXPECT_EQ(f->count(op::find), 4) << "two loads, each of the own matches and the open challenges";

    // The next run finds the user there and updates the player document instead.
    p.reset();
    // The new player object has new fault counters, so the counts below are those of the second
    // run alone. It asks for the user once more, finds it taken, and so updates the player
    // document where the first run inserted one.
    auto again = player();
    EXPECT_EQ(again->key(), key);
    EXPECT_EQ(again->faults()->count(op::create_user), 1);
    EXPECT_EQ(again->faults()->count(op::update_by_key), 1);
    EXPECT_EQ(again->faults()->count(op::insert), 0);
    EXPECT_EQ(look.find(cloud::players_collection, cloud::equals("Key", key)).size(), 1u);
}

TEST_F(challenge_cloud, AUserWhoseCreationWentUnansweredStillGetsItsPlayerDocumentAndDevice) {
    cloud_player p(store_file, cloud_file, true);
    // The user is created but the game never hears of it. The sign-in must go on from there, or
    // the player would be left with a user and neither a player document nor a registered device.
    p.faults()->lose[op::create_user] = 1;
    p.enter_challenges();
    ASSERT_TRUE(p.settle([&] { return p.h.datos().get_bool(keys::serverconect); }));
    p.settle();
    other_player look(cloud_file);
    EXPECT_EQ(look.find(cloud::players_collection, cloud::equals("Key", p.key())).size(), 1u);
    EXPECT_EQ(p.faults()->count(op::store_device_token), 1);
}

TEST_F(challenge_cloud, TheChallengesReachedBeforeThereIsAPlayerLeaveTheSignInToTheDuelButton) {
    // Built by hand, because `player()` enters by the duel button, and this test must first reach
    // the challenges without it.
    cloud_player p(store_file, cloud_file, true);
    p.h.datos().set("board_type_game", "MULTIPLAYER");
    EventCentral::getInstance().send(ProjectEvent::CHANGE_SCREEN, "open_challenges");
    p.settle();
    // Opening the screen alone must not create a user: there is no player yet to make one for. The
    // button afterwards still has to do the whole sign-in, and exactly once.
    EXPECT_FALSE(p.h.datos().get_bool(keys::serverconect));
    EXPECT_EQ(p.faults()->count(op::create_user), 0);
    p.enter_challenges();
    ASSERT_TRUE(p.settle([&] { return p.h.datos().get_bool(keys::serverconect); }));
    EXPECT_EQ(p.h.datos().get_text(keys::localPlayer_id), p.key());
    EXPECT_EQ(p.faults()->count(op::create_user), 1);
}

TEST(user_keys, SeventyCharactersOfTheSixtyOneWithoutZeroAndNeverTheSame) {
    std::set<std::string> keys_seen;
    std::set<char> symbols;
    // 200 keys of 70 characters are 14000 draws, about 230 for each of the 61 symbols. A symbol
    // that never turns up is therefore no bad luck but one the generator cannot reach.
    for (int i = 0; i < 200; ++i) {
        const std::string key = mc_app42::make_user_key();
        ASSERT_EQ(key.size(), 70u);
        for (char c : key) {
            ASSERT_NE(mc_app42::key_alphabet.find(c), std::string_view::npos) << c;
            symbols.insert(c);
        }
        keys_seen.insert(key);
    }
    EXPECT_EQ(mc_app42::key_alphabet.size(), 61u);
    EXPECT_EQ(mc_app42::key_alphabet.find('0'), std::string_view::npos);
    // A set drops duplicates, so 200 entries mean that no two keys were equal.
    EXPECT_EQ(keys_seen.size(), 200u);
    EXPECT_EQ(symbols.size(), 61u) << "14000 draws reach every symbol";
}

TEST_F(challenge_cloud, AClaimWithNoAnswerFallsBackToANewWaitingMatch) {
    other_player ann(cloud_file);
    ann.waiting_match(3);
    auto p = player();
    // The client has tried as often as it does, and gives up: the connector makes the claim once.
    p->faults()->lose[op::update_by_id] = 1;
    // The search finds the match and sends the claim, whose answer is then lost. The player cannot
    // know whether it landed, so the turn must not be played as if the match were theirs.
    p->send_app42(mc_app42_ids::cargar_random);
    ASSERT_TRUE(p->settle([&] { return p->boards_opened == 1; }));
    p->settle();
    auto& d = p->h.datos();
    // `crearjuego` marks a turn played on a match of one's own, which is inserted only when the
    // turn ends. The opponent has a general name because nobody has joined it yet.
    EXPECT_TRUE(d.get_bool(k::crearjuego));
    EXPECT_EQ(d.get_text(k::Esperando), "true");
    EXPECT_EQ(d.get_text(k::player_2_alias), "Opponent");
    EXPECT_EQ(p->faults()->count(op::update_by_id), 1) << "the claim is sent once";
    EXPECT_EQ(p->boards_opened, 1);
}

TEST_F(challenge_cloud, ARefusedClaimSearchesAgainThreeTimesThenMakesAMatchOfOnesOwn) {
    other_player ann(cloud_file);
    ann.waiting_match(3);
    auto p = player();
    // Unlike the single lost answer of the test before, this stays in force, so every claim the
    // connector tries is refused.
    p->faults()->refuse[op::update_by_id] = cloud::failure_kind::refused;
    // The sign-in has already loaded the list, so only the difference from here on belongs to the
    // search.
    const int finds = p->faults()->count(op::find);
    p->send_app42(mc_app42_ids::cargar_random);
    ASSERT_TRUE(p->settle([&] { return p->boards_opened == 1; }));
    p->settle();
    EXPECT_EQ(p->boards_opened, 1) << "no board opened on a refused claim";
    // Each search costs one find and one claim, so both counts come to `claim_searches`. A higher
    // count would mean the connector goes on asking for a match it cannot get.
    EXPECT_EQ(p->faults()->count(op::find) - finds, mc_app42::claim_searches);
    EXPECT_EQ(p->faults()->count(op::update_by_id), mc_app42::claim_searches);
    EXPECT_TRUE(p->h.datos().get_bool(k::crearjuego));
    EXPECT_EQ(p->h.datos().get_text(k::Esperando), "true");
    EXPECT_EQ(p->connector()->user_temp(), "");
}

TEST_F(challenge_cloud, ASearchLooksPastUnreadableOldestWaitingMatchesAndPairsWithTheOldestGoodOne) {
    // The player signs in before the damaged rows exist, so only the search meets them.
    auto p = player();
    // Two poisoned matches, the oldest of all: counts no reader takes.
    auto poisoned = cloud_test::new_match("mallory");
    // All 64 bits set is 2^64 - 1. Read into a signed 64-bit number it would turn into -1, so a
    // reader has to refuse it instead of converting it.
    poisoned[k::player_1_words] = ~std::uint64_t{0};
    auto signed_count = cloud_test::new_match("mallory");
    // 2^63 is the first value past the signed range, where the one above is the last unsigned one,
    // so both ends of the range that does not fit are covered.
    signed_count[k::player_1_words] = std::uint64_t{1} << 63;
    // And older still, one nested past what any reader walks.
    const std::string deep = R"({"Esperando": "true", "player_1_id": "mallory", "x": )" + nested_text(1500) + "}";
    // Creation times 0 to 3 put these rows ahead of the two matches inserted next. A search that
    // stopped at the first document it could not read would never get to ann's.
    raw_matches(cloud_file, {{0, deep}, {1, poisoned.dump()}, {2, signed_count.dump()}, {3, "{not json"}});
    // The keys differ so that the two matches belong to two players. Ann's is inserted first and
    // is therefore the older one.
    other_player ann(cloud_file, "ann-key"), bob(cloud_file, "bob-key");
    const std::string ann_match = ann.waiting_match(3);
    const std::string bob_match = bob.waiting_match(4);
    p->send_app42(mc_app42_ids::cargar_random);
    ASSERT_TRUE(p->settle([&] { return p->boards_opened == 1; }));
    p->settle();
    EXPECT_FALSE(p->h.datos().get_bool(k::crearjuego)) << "a waiting match of one's own was made";
    for (const auto& m : matches()) {
        if (m.id == ann_match) {
            EXPECT_EQ(m.body[k::player_2_id], p->key()) << "the oldest good match is claimed";
        }
        if (m.id == bob_match) {
            EXPECT_EQ(m.body[k::Esperando], "true") << "the younger one still waits";
        }
    }
}

TEST_F(challenge_cloud, UnreadableRowsAreLeftOutOfTheListOnceSaidAndTheOthersShow) {
    auto p = player();
    other_player ann(cloud_file, "ann-key");
    // Here the second argument names the player, so this is a challenge addressed to them. It is
    // the one readable row that the list must still show.
    auto r = cloud_test::await(ann.queue, [&](cloud::result_handler h) {
        ann.client->insert(cloud::database_name, cloud::matches_collection, cloud_test::new_match("ann-key", p->key()),
                           h);
    });
    ASSERT_TRUE(r.ok) << r.error.message;
    const std::string key = p->key();
    // One row is not JSON and two are nested 2500 and 1500 deep. Those two carry the player's key
    // in `player_2_id`, which makes them documents of this player's list and not just strangers'
    // rows.
    raw_matches(cloud_file,
                {{5, "not JSON at all"},
                 {6, R"({"player_2_id": ")" + key + R"(", "x": )" + nested_text(2500) + "}"},
                 {7, R"({"isNewMatch": true, "player_2_id": ")" + key + R"(", "x": )" + nested_text(1500) + "}"}});
    // Made after the sign-in, whose own load is thus not counted.
    list_watch list;
    ::testing::internal::CaptureStderr();
    // The second load is sent only when the first has been answered, so they cannot merge into
    // one. Loading twice is what shows whether a row is reported again.
    for (int load = 0; load < 2; ++load) {
        p->send_app42(mc_app42_ids::cargar_turnos);
        ASSERT_TRUE(p->settle([&] { return list.lists + list.empties + list.failures == load + 1; }));
    }
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(list.lists, 2) << said;
    ASSERT_EQ(list.rows.size(), 1u);
    EXPECT_EQ(list.rows[0][k::player_1_id], "ann-key");
    std::size_t lines = 0;
    // Counts how often the text occurs, going on one character after the last hit.
    for (std::size_t at = said.find("unreadable document"); at != std::string::npos;
         at = said.find("unreadable document", at + 1))
        ++lines;
    // Three bad rows over two loads: reporting them at every load would give 6.
    EXPECT_EQ(lines, 3u) << "each unreadable row said once: " << said;
}

TEST_F(challenge_cloud, AStoreThatFailsLeavesTheListAsItWasInsteadOfEmptyingIt) {
    auto p = player();
    other_player ann(cloud_file, "ann-key");
    ann.waiting_match(3);
    list_watch list;
    p->send_app42(mc_app42_ids::cargar_turnos);
    // Ann's match waits for anyone and is not addressed to the player, so this first load ends in
    // the empty answer. That one is the 1 expected of `empties` at the end.
    ASSERT_TRUE(p->settle([&] { return list.lists + list.empties == 1; }));
    // The store is out of reach, which says nothing about what it holds. The load must end as
    // failed: the id for an empty list would make the match list drop rows that still exist.
    p->faults()->refuse[op::find] = cloud::failure_kind::unavailable;
    p->send_app42(mc_app42_ids::cargar_turnos);
    ASSERT_TRUE(p->settle([&] { return list.lists + list.empties + list.failures == 2; }));
    EXPECT_EQ(list.failures, 1);
    EXPECT_EQ(list.empties, 1) << "only the player's own empty list, before";
}

TEST_F(challenge_cloud, ABurstOfMessagesCostsOneReloadInFlightAndOneAfterNotOneEach) {
    auto p = player();
    p->settle();
    other_player ann(cloud_file, "ann-key");
    // Taken after the player has come to rest, so the finds of the sign-in are left out.
    const int finds = p->faults()->count(op::find);
    for (int i = 0; i < 20; ++i) {
        // Each message is awaited, so all 20 are in the store before the poll below picks them up.
        auto r =
            cloud_test::await(ann.queue, [&](cloud::result_handler h) { ann.client->send_push(p->key(), "hi", h); });
        ASSERT_TRUE(r.ok);
    }
    p->embedded()->poll_pushes();
    // Waits for the first reload to begin before settling, so that the count is not taken before
    // the messages have had any effect.
    ASSERT_TRUE(p->settle([&] { return p->faults()->count(op::find) > finds; }));
    p->settle();
    const int loads = (p->faults()->count(op::find) - finds) / 2;  // each load asks in two parts
    EXPECT_GE(loads, 1);
    // One load and one after it for each batch the poll hands over; a slow machine may split
    // the 20 into two.
    EXPECT_LE(loads, 4) << "20 messages";
}

TEST_F(challenge_cloud, AFloodOfChallengesFromStrangersDoesNotPushThePlayersOwnMatchesOut) {
    auto p = player();
    // A second client under the player's own key. The match it makes is one of the player's own,
    // without a turn played in the game.
    other_player me(cloud_file, p->key());
    const std::string own = me.waiting_match(3);
    other_player ann(cloud_file, "ann-key");
    const std::string answered = ann.waiting_match(2);
    // The player's own waiting match is older than ann's, so the search has to pass it by: nobody
    // is paired with themselves. The claim makes ann's a match the player has joined.
    p->send_app42(mc_app42_ids::cargar_random);
    ASSERT_TRUE(p->settle([&] { return p->boards_opened == 1; }));
    p->settle();
    // 600 challenges nobody answered, all newer than the player's matches.
    std::vector<std::pair<std::int64_t, std::string>> flood;
    // The flood begins a second after a stored match and goes on in steps of 1 ms, so its rows
    // have a fixed order among themselves.
    const std::int64_t later = matches().front().created_at_ms + 1000;
    for (int i = 0; i < 600; ++i)
        flood.emplace_back(later + i, cloud_test::new_match("spam-" + std::to_string(i), p->key()).dump());
    raw_matches(cloud_file, flood);
    list_watch list;
    p->send_app42(mc_app42_ids::cargar_turnos);
    ASSERT_TRUE(p->settle([&] { return list.lists + list.empties + list.failures == 1; }));
    ASSERT_EQ(list.lists, 1);
    // There are 602 candidates: 600 challenges and the player's two matches. With both of those
    // kept, 498 challenges are shown and 102 left out. Cutting the newest 500 from one common list
    // would have dropped exactly the two that matter.
    EXPECT_EQ(list.rows.size(), 500u);
    std::set<std::string> ids;
    for (const auto& r : list.rows) ids.insert(r.value(k::id, std::string()));
    EXPECT_TRUE(ids.count(own)) << "the player's own waiting match";
    EXPECT_TRUE(ids.count(answered)) << "the match the player joined";
    // Newest first all the same.
    for (std::size_t i = 1; i < list.rows.size(); ++i)
        if (list.rows[i - 1].value(k::id, std::string()) == own) ADD_FAILURE() << "the oldest match is not last";
}

TEST(cloud_values, ADocumentNestedAsDeepAsAPeerLikesIsConvertedOnlyToTheBound) {
    // Deep enough to overflow any thread's stack when walked recursively.
    const auto deep = nlohmann::json::parse(nested_text(400000));
    // The parser of nlohmann::json keeps its nesting on the heap, so the text gets this far. The
    // conversion must stop at its own bound and not go down all 400000 levels.
    const engine::value v = cloud_values::from_json(deep);
    int depth = 0;
    // Follows the first element of each list downwards, counting until it meets an empty list or
    // something that is no list. A loop, so the measuring needs no deep stack either.
    for (const engine::value* at = &v; at->as_list() && !at->as_list()->empty(); at = &at->as_list()->front()) ++depth;
    EXPECT_LE(depth, cloud_values::max_depth);
}

TEST_F(challenge_cloud, ATieEndsWithTieTiedAndItsOwnPushAndNoWin) {
    other_player ann(cloud_file);
    ann.waiting_match(4);
    auto p = player();
    // Ann's match carries 4 words and the player plays 4, so neither side is ahead.
    claim_and_play(*p, 4);
    auto status = p->h.alerts->panel<alert_multiplayer_status>();
    EXPECT_EQ(status->txt_info->txt_campo->text(), "TIED");
    EXPECT_FALSE(status->player_left->smiling());
    EXPECT_FALSE(status->player_right->smiling());
    const auto stored = matches();
    ASSERT_EQ(stored.size(), 1u);
    // `Ganador` holds the winner's key after a win, and the word TIE when there is none.
    EXPECT_EQ(stored[0].body.value(k::Ganador, ""), "TIE");
    EXPECT_EQ(test_support::pushes_to(cloud_file, ann.key), std::vector<std::string>{"Player tied with you."});
    EXPECT_EQ(p->h.datos().get_int(k::challenge_won), 0);
    EXPECT_EQ(p->h.datos().get_text(k::pushNot_mensaje), "");
}

TEST_F(challenge_cloud, AnEndWriteWhoseAnswerIsLostIsStoredOnceWithOnePushAndOneWin) {
    other_player ann(cloud_file);
    ann.waiting_match(2);
    auto p = player();
    p->send_app42(mc_app42_ids::cargar_random);
    ASSERT_TRUE(p->settle([&] { return p->boards_opened == 1; }));
    // The write lands, but its answer is lost after every try of the client: it waits.
    p->faults()->lose[op::update_by_id] = 1;
    // Six words against ann's two make this a win, which the store has from now on but the game
    // does not know.
    p->end_turn(6);
    p->settle();
    EXPECT_EQ(p->faults()->count(op::update_by_id), 2) << "the claim and the end write";
    // Kept, not stored: without an answer the connector may not count the write as done, and so
    // neither the message nor the win may follow yet.
    EXPECT_TRUE(writes_are(*p, {.asked = 1, .kept = 1}));
    EXPECT_TRUE(test_support::pushes_to(cloud_file, ann.key).empty()) << "no message before the store's answer";
    EXPECT_EQ(p->h.datos().get_int(k::challenge_won), 0);
    // The next load sends it again under its key and gets the first answer back.
    p->send_app42(mc_app42_ids::cargar_turnos);
    p->settle([&] { return p->h.datos().get_text(keys::cloud_outbox).empty(); });
    // Another load after the outbox has emptied. If the write were still remembered anywhere, it
    // would go out again here and show as a second message or a second win.
    p->send_app42(mc_app42_ids::cargar_turnos);
    p->settle();
    EXPECT_EQ(test_support::pushes_to(cloud_file, ann.key), std::vector<std::string>{"Player has beaten you."});
    EXPECT_EQ(p->h.datos().get_int(k::challenge_won), 1);
    EXPECT_EQ(p->h.datos().get_text(keys::cloud_outbox), "");
    const auto stored = matches();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].body.value(k::Ganador, ""), p->key());
}

TEST_F(challenge_cloud, AnUnansweredEndWriteWaitsInTheLocalStoreAndGoesAtTheNextSignIn) {
    other_player ann(cloud_file);
    ann.waiting_match(2);
    std::string me;
    {
        auto p = player();
        me = p->key();
        p->send_app42(mc_app42_ids::cargar_random);
        ASSERT_TRUE(p->settle([&] { return p->boards_opened == 1; }));
        // Set after the claim, which is the same kind of request and has to succeed. In contrast
        // to a lost answer, nothing reaches the store.
        p->faults()->refuse[op::update_by_id] = cloud::failure_kind::unavailable;
        p->end_turn(6);
        p->settle();
        // The panel shows the outcome from the two word counts at once, while the counted win
        // waits for the store.
        EXPECT_EQ(p->h.alerts->panel<alert_multiplayer_status>()->txt_info->txt_campo->text(), "You Won!");
        EXPECT_NE(p->h.datos().get_text(keys::cloud_outbox), "");
        EXPECT_EQ(p->h.datos().get_int(k::challenge_won), 0) << "no win before the store has it";
        EXPECT_TRUE(test_support::pushes_to(cloud_file, ann.key).empty());
        EXPECT_TRUE(writes_are(*p, {.asked = 1, .kept = 1}));
        ASSERT_EQ(matches().size(), 1u);
        // The fallback is true, so a document without the field fails the check and does not pass
        // as unfinished. The later check that the match has ended uses false for the same reason.
        EXPECT_FALSE(matches()[0].body.value(k::isMatchEnded, true));
    }
    // The earlier player is gone with its scope, so what is sent now can only come from the local
    // store file. No button is pressed: signing in is enough to send the outbox.
    auto next = player(false);
    next->settle([&] { return next->h.datos().get_text(keys::cloud_outbox).empty(); });
    next->settle();
    EXPECT_EQ(next->key(), me);
    EXPECT_EQ(next->h.datos().get_text(keys::cloud_outbox), "");
    EXPECT_TRUE(writes_are(*next, {})) << "the earlier run's write is no record of this run";
    EXPECT_EQ(next->h.datos().get_int(k::challenge_won), 1);
    EXPECT_EQ(test_support::pushes_to(cloud_file, ann.key), std::vector<std::string>{"Player has beaten you."});
    ASSERT_EQ(matches().size(), 1u);
    EXPECT_TRUE(matches()[0].body.value(k::isMatchEnded, false));
    EXPECT_EQ(matches()[0].body.value(k::Ganador, ""), me);
}

TEST_F(challenge_cloud, AMatchDeletedWhileTheTurnRunsEndsOnItsOwnMessageAndTheListWithNothingStored) {
    other_player ann(cloud_file);
    const std::string id = ann.waiting_match(2);
    auto p = player();
    p->send_app42(mc_app42_ids::cargar_random);
    ASSERT_TRUE(p->settle([&] { return p->boards_opened == 1; }));
    ASSERT_FALSE(p->h.datos().get_bool(k::crearjuego)) << "the claim was not made";
    // The other player deletes the match while this player's turn runs.
    auto r = cloud_test::await(ann.queue, [&](cloud::result_handler h) {
        // Deleted after the claim has succeeded, so the end write will name an id that the store
        // no longer has.
        ann.client->delete_by_id(cloud::database_name, cloud::matches_collection, id, h);
    });
    ASSERT_TRUE(r.ok) << r.error.message;
    auto& d = p->h.datos();
    // The values before the turn are kept and compared later, so the test does not depend on what
    // a new player starts with.
    const auto won_before = d.get("challenge_won");
    const auto achieved_before = d.get("achieve_get_15");
    test_support::recorder saves({ProjectEvent::SHARED_EVENT});
    testing::internal::CaptureStderr();
    p->end_turn(6);
    p->settle();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("refused a match write"), std::string::npos) << err;

    auto status = p->h.alerts->panel<alert_multiplayer_status>();
    EXPECT_EQ(status->txt_info->txt_campo->text(), "This match is no longer available");
    EXPECT_FALSE(status->bot_rematch->visible());
    EXPECT_FALSE(status->bot_close->visible());
    ASSERT_TRUE(status->bot_continue->visible());
    // Refused, not kept: the store has judged this write, and sending it again could not bring the
    // match back. That is why the outbox must be empty afterwards.
    EXPECT_TRUE(writes_are(*p, {.asked = 1, .refused = 1}));
    // Nothing the turn would have changed is stored: no win, no push, nothing left to send.
    EXPECT_EQ(d.get("challenge_won"), won_before);
    EXPECT_EQ(d.get("achieve_get_15"), achieved_before);
    // Checks the request to save as well as the value, since a save of an unchanged number would
    // not show in the number itself.
    EXPECT_EQ(std::count(saves.log.begin(), saves.log.end(), "SHARED_EVENT:save_challenge_won"), 0);
    EXPECT_EQ(d.get_text(keys::cloud_outbox), "");
    EXPECT_TRUE(matches().empty());
    EXPECT_TRUE(test_support::pushes_to(cloud_file, ann.key).empty());

    // Its one button leads to the challenges list.
    p->h.tap(*status->bot_continue);
    p->settle();
    EXPECT_EQ(p->h.app->visible_modules(), std::vector<std::string>{"zamp_challenges"});
}

TEST_F(challenge_cloud, EveryFinishedTurnIsKeptWhileTheStoreCannotBeReachedAndAllGoAtTheNextSignIn) {
    constexpr int turns = 70;  // more than the outbox once held
    {
        auto p = player();
        // Set after the sign-in, which inserts the player document. No one has a match waiting, so
        // every turn is on a match of the player's own and ends in an insert.
        p->faults()->refuse[op::insert] = cloud::failure_kind::unavailable;
        for (int i = 0; i < turns; ++i) {
            p->send_app42(mc_app42_ids::cargar_random);
            ASSERT_TRUE(p->settle([&] { return p->boards_opened == i + 1; }));
            p->end_turn(3);
            // The next turn starts only once this one's write has been given up and kept, so the
            // writes queue up one after another and none is still under way when the scope ends.
            p->settle([&] { return p->connector()->writes().kept == i + 1; });
        }
        EXPECT_TRUE(writes_are(*p, {.asked = turns, .kept = turns}));
        EXPECT_TRUE(matches().empty());
    }
    auto next = player(false);
    next->settle([&] { return next->h.datos().get_text(keys::cloud_outbox).empty(); });
    next->settle();
    EXPECT_EQ(next->h.datos().get_text(keys::cloud_outbox), "");
    // One document per turn: fewer would mean that the outbox dropped a turn, more that one was
    // sent twice.
    EXPECT_EQ(matches().size(), static_cast<std::size_t>(turns));
}

TEST_F(challenge_cloud, AnEndWriteTheStoreCouldNotTakeIsStoredOnceWhenTheStoreIsBackInTheSameRun) {
    other_player ann(cloud_file);
    ann.waiting_match(2);
    auto p = player();
    p->send_app42(mc_app42_ids::cargar_random);
    ASSERT_TRUE(p->settle([&] { return p->boards_opened == 1; }));
    // The store's database is stopped: every try of the end write finds the store unavailable.
    p->faults()->refuse[op::update_by_id] = cloud::failure_kind::unavailable;
    p->end_turn(6);
    p->settle();
    EXPECT_TRUE(writes_are(*p, {.asked = 1, .kept = 1}));
    EXPECT_NE(p->h.datos().get_text(keys::cloud_outbox), "");
    EXPECT_FALSE(matches()[0].body.value(k::isMatchEnded, true));

    // Back again: the next load of the list (the player pulls it, or opens the challenges) sends it.
    p->faults()->refuse.clear();
    // No new sign-in takes place in this test. Loading the list is the step that sends what waits
    // in the outbox, and the second load shows that nothing is left to send.
    p->send_app42(mc_app42_ids::cargar_turnos);
    p->settle([&] { return p->h.datos().get_text(keys::cloud_outbox).empty(); });
    p->send_app42(mc_app42_ids::cargar_turnos);
    p->settle();
    EXPECT_EQ(p->h.datos().get_text(keys::cloud_outbox), "");
    const auto stored = matches();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_TRUE(stored[0].body.value(k::isMatchEnded, false));
    // The player joined ann's match and so is its second player. The 6 words are those of the turn
    // played while the store was away.
    EXPECT_EQ(stored[0].body.value(k::player_2_words, 0), 6);
    EXPECT_EQ(test_support::pushes_to(cloud_file, ann.key), std::vector<std::string>{"Player has beaten you."});
    EXPECT_EQ(p->h.datos().get_int(k::challenge_won), 1);
}

TEST_F(challenge_cloud, AnEndWriteThatGotNoSessionIsKeptAndStoredOnceLater) {
    other_player ann(cloud_file);
    ann.waiting_match(2);
    auto p = player();
    p->send_app42(mc_app42_ids::cargar_random);
    ASSERT_TRUE(p->settle([&] { return p->boards_opened == 1; }));
    // A service whose database stopped may answer as to a caller without a session.
    p->faults()->sessionless.insert(op::update_by_id);
    p->end_turn(6);
    p->settle();
    EXPECT_TRUE(writes_are(*p, {.asked = 1, .kept = 1})) << "a write the store never judged was dropped";
    EXPECT_NE(p->h.datos().get_text(keys::cloud_outbox), "");

    p->faults()->sessionless.clear();
    p->send_app42(mc_app42_ids::cargar_turnos);
    p->settle([&] { return p->h.datos().get_text(keys::cloud_outbox).empty(); });
    p->settle();
    const auto stored = matches();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_TRUE(stored[0].body.value(k::isMatchEnded, false));
    EXPECT_EQ(test_support::pushes_to(cloud_file, ann.key), std::vector<std::string>{"Player has beaten you."});
    EXPECT_EQ(p->h.datos().get_int(k::challenge_won), 1);
}

TEST_F(challenge_cloud, AnotherPlayersWaitingTurnOnASharedDeviceWaitsForThatPlayer) {
    other_player ann(cloud_file);
    ann.waiting_match(2);
    std::string first;
    {
        auto p = player();
        first = p->key();
        p->send_app42(mc_app42_ids::cargar_random);
        ASSERT_TRUE(p->settle([&] { return p->boards_opened == 1; }));
        p->faults()->refuse[op::update_by_id] = cloud::failure_kind::unavailable;
        p->end_turn(6);
        p->settle();
        ASSERT_NE(p->h.datos().get_text(keys::cloud_outbox), "");
    }
    // Another player on this device: the store now names another key.
    std::string waiting;
    {
        // Built by hand, because `player()` would sign in under the stored key before it can be
        // changed below.
        auto other = std::make_unique<cloud_player>(store_file, cloud_file, true);
        auto& d = other->h.datos();
        // The text of the outbox is compared as a whole later, so any change to the waiting write
        // would show, not just its removal.
        waiting = d.get_text(keys::cloud_outbox);
        d.set("key", "second-player-on-this-device");
        d.set("email", "second@wendrake.invalid");
        // Puts the new key into the local store. The same event at the end of this scope brings
        // the first key back, and without it the next run would still start as the second player.
        EventCentral::getInstance().send(ProjectEvent::SHARED_EVENT, "save_username");
        other->enter_challenges();
        ASSERT_TRUE(other->settle([&] { return d.get_bool(keys::serverconect); }));
        other->send_app42(mc_app42_ids::cargar_turnos);
        other->settle();
        // Neither the sign-in nor the load may send the write. It records a turn of the first
        // player, and under this key it would reach the store in another player's name.
        EXPECT_EQ(other->faults()->count(op::update_by_id), 0) << "the first player's write went as another";
        EXPECT_EQ(d.get_text(keys::cloud_outbox), waiting) << "the first player's turn is kept for them";
        EXPECT_FALSE(matches()[0].body.value(k::isMatchEnded, true));
        // The first player again.
        d.set("key", first);
        EventCentral::getInstance().send(ProjectEvent::SHARED_EVENT, "save_username");
    }
    auto again = player(false);
    EXPECT_EQ(again->key(), first);
    again->settle([&] { return again->h.datos().get_text(keys::cloud_outbox).empty(); });
    again->settle();
    EXPECT_EQ(again->h.datos().get_text(keys::cloud_outbox), "");
    ASSERT_EQ(matches().size(), 1u);
    EXPECT_TRUE(matches()[0].body.value(k::isMatchEnded, false));
    EXPECT_EQ(matches()[0].body.value(k::Ganador, ""), first);
}

TEST_F(challenge_cloud, ARefusedInsertIsToldAsRefusedAndLeavesNothingToSendAgain) {
    auto p = player();
    p->send_app42(mc_app42_ids::cargar_random);
    ASSERT_TRUE(p->settle([&] { return p->boards_opened == 1; }));
    ASSERT_TRUE(p->h.datos().get_bool(k::crearjuego)) << "no open match: a match of one's own";
    // A conflict is a judgement of the store on this write, unlike an unavailable store. Sending
    // it again would get the same answer, so it counts as refused and leaves the outbox empty.
    p->faults()->refuse[op::insert] = cloud::failure_kind::conflict;
    p->end_turn(4);
    p->settle();
    EXPECT_TRUE(writes_are(*p, {.asked = 1, .refused = 1}));
    EXPECT_EQ(p->h.datos().get_text(keys::cloud_outbox), "");
    EXPECT_TRUE(matches().empty());
}

TEST_F(challenge_cloud, AHostileDocumentChangesNoOtherKeyAndANameWithMarkupIsPlainText) {
    other_player ann(cloud_file);
    const std::string id = ann.waiting_match(2);
    auto p = player();
    auto& d = p->h.datos();
    // Read before the document is opened: the game's data hold these under the same names that the
    // document uses for its extra fields.
    const auto coins = d.get("coins"), key = d.get("key");
    // A document as a hostile client may store it: extra fields aimed at the player's own keys,
    // and a name that is markup.
    nlohmann::json doc = cloud_test::new_match(ann.key, "", 2, {60, 3});
    doc["coins"] = 999999;
    doc["key"] = "stolen";
    doc["achieve_get_15"] = true;
    doc[k::player_1_alias] = "<font color=\"#ff0000\">Evil</font>";
    auto room = cloud_values::from_json(doc);
    // The store keeps the id beside the body, so the converted body has none. It is added by hand
    // to give the record the shape of a row in the match list.
    room.as_record()->emplace(k::id, id);
    p->send_app42(mc_app42_ids::start_Match, {{keys::room, room}});
    ASSERT_TRUE(p->settle([&] { return p->boards_opened == 1; }));
    // Had the fields been copied over by name, coins would now be 999999 and the key "stolen".
    // Only the fields of a match may pass, as `match_id` does.
    EXPECT_EQ(d.get("coins"), coins);
    EXPECT_EQ(d.get("key"), key);
    EXPECT_FALSE(d.get_bool("achieve_get_15"));
    EXPECT_EQ(d.get_text(k::match_id), id);

    EventCentral::getInstance().send(ProjectEvent::CHANGE_SCREEN, "init_multiplayer");
    auto status = p->h.alerts->panel<alert_multiplayer_status>();
    // The tags have to appear letter for letter, as the name is shown with markup switched off.
    EXPECT_EQ(status->player_right->txt_name->txt_campo->text(), "<font color=\"#ff0000\">Evil</font>");
    EXPECT_FALSE(status->player_right->txt_name->txt_campo->markup());
}

TEST(match_record, OpeningAStoredMatchSkipsDocumentsWithInvalidValues) {
    test_support::clean_bus bus;
    const nlohmann::json good = cloud_test::new_match("ann", "", 3, {90, 5});
    struct bad_case {
        const char* what;
        const char* field;
        nlohmann::json value;
    };
    const bad_case cases[] = {
        {"two letters", k::match_config, {60, 2}},
        {"seven letters", k::match_config, {60, 7}},
        {"45 seconds", k::match_config, {45, 4}},
        {"negative words", k::player_1_words, -1},
        {"words as text", k::player_2_words, "3"},
        {"a number for a name", k::player_1_alias, 5},
        {"a boolean Esperando", k::Esperando, true},
        {"no store id", k::id, nullptr},
        {"words past the most", k::player_1_words, cloud::max_whole + 1},
        {"2^64 - 1 words", k::player_2_words, ~std::uint64_t{0}},
    };
    // The unchanged document must pass first. Otherwise the refusals below could come from the
    // base document and would prove nothing about the field under test.
    EXPECT_TRUE(match_record::checked({"doc-1", 0, good}));
    for (const auto& c : cases) {
        // The store's id stands beside the body: "no store id" is a document answered without one.
        cloud::stored_document d{"doc-1", 0, good};
        // A null value stands for the case of the empty id and is not written into the body. Each
        // case starts from a new copy, so exactly one thing is wrong in each.
        if (c.value.is_null())
            d.id.clear();
        else
            d.body[c.field] = c.value;
        EXPECT_FALSE(match_record::checked(d)) << c.what;
    }
}

TEST_F(challenge_cloud, TwoQuickLevelProgressSavesLeaveOneDocumentWithTheLaterValues) {
    auto p = player();
    auto& d = p->h.datos();
    d.set("connect_facebook", true);
    d.set("current_pos_path_1", 7);
    // There is no settling between the two saves, so the second is asked for while the first may
    // still be under way. If each looked for a document, found none and inserted one, two would be
    // left.
    p->send_app42(mc_app42_ids::actualizar_player_level);
    d.set("current_pos_path_1", 8);
    p->send_app42(mc_app42_ids::actualizar_player_level);
    p->settle();
    other_player look(cloud_file);
    const auto docs = look.find(cloud::levels_collection, cloud::equals("Key", p->key()));
    ASSERT_EQ(docs.size(), 1u);
    // The first of the four paths has the later value, 8 and not 7. The other three were not
    // touched and stand at 1.
    EXPECT_EQ(docs[0].body.at("Paths"), nlohmann::json({8, 1, 1, 1}));
}

TEST_F(challenge_cloud, APushMessageReloadsTheListAndLeavesTheOpenPanelOpen) {
    auto p = player();
    // The message is sent to the player's key and needs a registered device to arrive, so without
    // a token the rest would test nothing.
    ASSERT_FALSE(p->h.datos().get_text(keys::device_token).empty()) << "the device was registered";
    p->settle();
    EventCentral::getInstance().send(ProjectEvent::CHANGE_SCREEN, "init_multiplayer");
    auto status = p->h.alerts->panel<alert_multiplayer_status>();
    ASSERT_EQ(p->h.alerts->shown_panel(), status);
    const int finds = p->faults()->count(op::find);

    other_player ann(cloud_file);
    auto r = cloud_test::await(ann.queue, [&](cloud::result_handler h) { ann.client->send_push(p->key(), "hi", h); });
    ASSERT_TRUE(r.ok);
    // Fetches the waiting messages now, so the test does not depend on the client's own polling.
    p->embedded()->poll_pushes();
    ASSERT_TRUE(p->settle([&] { return p->faults()->count(op::find) > finds; }));
    p->settle();
    EXPECT_TRUE(p->h.alerts->visible());
    EXPECT_EQ(p->h.alerts->shown_panel(), status);
}

TEST_F(challenge_cloud, FriendsProgressReachesTheMapOnlyWithFourLevelsFromOneToFifty) {
    other_player friends(cloud_file);
    for (const auto& [key, paths] :
         {std::pair{"friend-good", nlohmann::json{12, 1, 50, 3}}, std::pair{"friend-zero", nlohmann::json{0, 1, 1, 1}},
          std::pair{"friend-far", nlohmann::json{1, 51, 1, 1}}}) {
        auto r = cloud_test::await(friends.queue, [&](cloud::result_handler h) {
            friends.client->insert(cloud::database_name, cloud::levels_collection,
                                   {{"Key", key}, {"Nombre", "F"}, {"Foto", ""}, {"Paths", paths}}, h);
        });
        ASSERT_TRUE(r.ok) << r.error.message;
    }
    auto p = player();
    // Made after the sign-in, so the events of the first list load are not in it and the first one
    // recorded ends the wait.
    test_support::recorder maps({ProjectEvent::CARGAR_DATOS});
    engine::list ids;
    for (const char* id : {"friend-good", "friend-zero", "friend-far"}) ids.push_back(engine::record{{"id", id}});
    p->send_app42(mc_app42_ids::load_progress_friends, {{keys::datos, ids}});
    ASSERT_TRUE(p->settle([&] { return !maps.events.empty(); }));
    const auto progress = cloud_values::to_json(maps.events.back().param(keys::progress));
    ASSERT_EQ(progress.size(), 1u) << progress.dump();
    EXPECT_EQ(progress[0].value("Key", ""), "friend-good");
    EXPECT_EQ(progress[0].at("Paths"), nlohmann::json({12, 1, 50, 3}));
}

TEST_F(challenge_cloud, TheSocialSwitchMovesThePlayerOrClosesTheSpinnerWhateverTheUserServiceAnswers) {
    struct outcome_case {
        const char* what;
        std::map<op, cloud::failure_kind> refuse;
        bool moved;  // the player is now named by the social key
    };
    const outcome_case cases[] = {
        {"the old user cannot be deleted", {{op::delete_user, cloud::failure_kind::not_found}}, false},
        {"both user calls succeed", {}, true},
        {"a user of the new key exists", {{op::create_user, cloud::failure_kind::conflict}}, true},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new local store in each case gives a new player with a new key. The cloud file stays
        // the same, which is why the social keys are numbered too.
        store_file = work.file("player-" + std::to_string(++n) + ".sqlite");
        auto p = player();
        auto& d = p->h.datos();
        const std::string old_key = p->key(), social = "social-" + std::to_string(n);
        // Set after the sign-in, which makes a user itself and would otherwise run into the
        // refusal meant for the switch.
        p->faults()->refuse = c.refuse;
        test_support::recorder screens({ProjectEvent::CHANGE_SCREEN});
        // What the social connector does after a login that the challenges asked for.
        EventCentral::getInstance().send(ProjectEvent::CHANGE_SCREEN, "open_alert_loading");
        // The old key has to be put aside before `key` is overwritten, since the switch needs
        // both: one to find the present player and one to name the new.
        d.set(keys::old_key, old_key);
        d.set("key", social);
        d.set("username", "Ann");
        d.set("email", "ann@example.com");
        d.set("connect_facebook", true);
        EventCentral::getInstance().send(ProjectEvent::SHARED_EVENT, "save_username");
        p->send_app42(mc_app42_ids::change_username_to_facebook);
        p->settle();
        EXPECT_FALSE(p->h.alerts->visible()) << "the spinner is closed";
        other_player look(cloud_file);
        // In either outcome there is exactly one player document, under the social key or under
        // the old one. A switch that stopped halfway would show as two documents or none.
        EXPECT_EQ(look.find(cloud::players_collection, cloud::equals("Key", social)).size(), c.moved ? 1u : 0u);
        EXPECT_EQ(look.find(cloud::players_collection, cloud::equals("Key", old_key)).size(), c.moved ? 0u : 1u);
        EXPECT_EQ(d.get_text(keys::localPlayer_alias), c.moved ? "Ann" : "Player");
        // The button for the social login may go only when the player has moved. After a failed
        // switch it has to stay, so that the player can try again.
        const bool hidden = std::count(screens.log.begin(), screens.log.end(), "CHANGE_SCREEN:hide_bot_facebook") > 0;
        EXPECT_EQ(hidden, c.moved);
    }
}

TEST_F(challenge_cloud, AStoreThatSwitchesInOneStepIsLeftToMoveThePlayerItself) {
    const std::pair<const char*, std::optional<cloud::failure_kind>> cases[] = {
        {"the switch is made", std::nullopt},
        {"the switch is refused", cloud::failure_kind::conflict},
    };
    int n = 0;
    for (const auto& [what, refused] : cases) {
        SCOPED_TRACE(what);
        store_file = work.file("one-step-" + std::to_string(++n) + ".sqlite");
        auto p = player();
        auto& d = p->h.datos();
        const std::string old_key = p->key(), social = "social-one-step-" + std::to_string(n);
        // Switched on after the ordinary sign-in, so only the change of key meets a store of this
        // kind.
        p->faults()->one_step_switch = true;
        p->faults()->switch_refused = refused;
        // The sign-in has created a user and registered the device. Those calls are cleared so
        // that the zeros expected below speak of the switch alone.
        p->faults()->calls.clear();
        test_support::recorder screens({ProjectEvent::CHANGE_SCREEN});
        EventCentral::getInstance().send(ProjectEvent::CHANGE_SCREEN, "open_alert_loading");
        d.set(keys::old_key, old_key);
        d.set("key", social);
        d.set("username", "Ann");
        p->send_app42(mc_app42_ids::change_username_to_facebook);
        p->settle();
        EXPECT_FALSE(p->h.alerts->visible()) << "the spinner is closed";
        // One request, whatever the answer: a refused switch is not tried again, nor replaced by
        // the separate steps.
        EXPECT_EQ(p->faults()->switched_to, std::vector<std::string>{social});
        // None of the separate steps that such a store refuses.
        for (auto op : {op::store_device_token, op::delete_user, op::create_user, op::delete_by_key})
            EXPECT_EQ(p->faults()->count(op), 0) << cloud::operation_name(op);
        // After a switch that was made, one update of the player document follows. After a refused
        // one it must not, as there is no document under the social key to update.
        EXPECT_EQ(p->faults()->count(op::update_by_key), refused ? 0 : 1);
        // On refusal the player keeps the old id, although `key` was already set to the social one
        // before the switch was asked for.
        EXPECT_EQ(d.get_text(keys::localPlayer_id), refused ? old_key : social);
        const bool hidden = std::count(screens.log.begin(), screens.log.end(), "CHANGE_SCREEN:hide_bot_facebook") > 0;
        EXPECT_EQ(hidden, !refused);
    }
}

}  // namespace
