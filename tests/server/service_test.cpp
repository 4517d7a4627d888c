// The networked service as strangers reach it: who may call what, how sessions are proven, the
// social-network switch, push messages by long poll, and a service killed in the middle of a
// duel that comes back with every stored match and message.
#include <gtest/gtest.h>
#include <httplib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "cloud/cloud_model.hpp"
#include "cloud_forms.hpp"
#include "cloud_service_keys.hpp"
#include "networked_form.hpp"
#include "pg_connection.hpp"
#include "session_tokens.hpp"
#include "support/temp_dir.hpp"

namespace {

using namespace cloud_test;
using cloud::failure_kind;
namespace f = cloud::match_fields;
namespace p = cloud::player_fields;
namespace proto = cloud::service_protocol;
const std::string db = cloud::database_name;
const std::string matches = cloud::matches_collection;
const std::string players = cloud::players_collection;
const std::string levels = cloud::levels_collection;

cloud::http_cloud_client::options client_options(const std::string& address, const std::string& app_key,
                                                 std::shared_ptr<cloud::secret_keeper> keeper, cloud::answer_queue& q) {
    cloud::http_cloud_client::options o;
    o.address = address;
    o.application_key = app_key;
    o.secrets = std::move(keeper);
    o.deliver = q.poster();
    // The long-poll test relies on this value: its limit of 2500 ms has to stay below the wait, or
    // a poll that timed out would pass for one that was woken.
    o.push_wait = std::chrono::milliseconds(3000);
    o.request_timeout = std::chrono::milliseconds(5000);
    return o;
}

// Players of one service, each on a device of their own that created its user.
struct players_of {
    explicit players_of(const std::string& address, const std::string& app_key)
        : address(address),
          app_key(app_key),
          keeper(std::make_shared<server_test::creating_keeper>(address, app_key)) {}

    // The map makes an empty pointer for a new name, which is filled once; later calls give the
    // same client. References that tests hold, such as `auto& ann`, stay valid while more users
    // are added, because each client lives in its own allocation.
    cloud::http_cloud_client& as(const std::string& user) {
        auto& c = clients[user];
        if (!c) {
            c = std::make_unique<cloud::http_cloud_client>(client_options(address, app_key, keeper, queue));
            c->set_user(user);
        }
        return *c;
    }
    // Runs one call to its answer before returning, so calls made this way follow one another.
    // Tests that need calls in flight together start them on the client directly and drain the
    // queue themselves.
    result call(const std::function<void(cloud::result_handler)>& start) { return await(queue, start); }

    std::string address, app_key;
    std::shared_ptr<server_test::creating_keeper> keeper;
    cloud::answer_queue queue;
    // Declared last so that the clients are destroyed first, while the queue they post to and the
    // keeper they share still exist.
    std::map<std::string, std::unique_ptr<cloud::http_cloud_client>> clients;
};

nlohmann::json player_doc(const std::string& key) {
    return {{p::key, key}, {p::nombre, "N"}, {p::foto, ""}};
}
// A player document with path numbers added. Tests put it in the levels collection, where having
// one also lets a player receive messages from someone they share no match with.
nlohmann::json progress_doc(const std::string& key) {
    return {{p::key, key}, {p::nombre, "N"}, {p::foto, ""}, {p::paths, {3, 1, 1, 1}}};
}

// An empty token leaves the authorization header out altogether, while an empty application key is
// still sent as a header with no value.
httplib::Headers headers(const std::string& app_key, const std::string& token = "") {
    httplib::Headers h{{proto::application_key_header, app_key}};
    if (!token.empty()) h.emplace(proto::authorization_header, std::string(proto::bearer_prefix) + token);
    return h;
}

// A well-formed find for matches that ann created. In the test that uses it there are none, so a
// request that passes the credential checks gets 404, which cannot be mistaken for a 401 or 403.
// It is built from `db` and `matches`, so it must stay below them in this file.
const std::string find_body = nlohmann::json{{proto::op_field, "find"},
                                             {proto::args_field,
                                              {{"db", db},
                                               {"collection", matches},
                                               {"where", cloud::to_json(cloud::equals(f::player_1_id, "ann"))},
                                               {"options", cloud::to_json(cloud::find_options{})}}}}
                                  .dump();

// Signs in with a bare HTTP request instead of the cloud client, so that a test can hold the token
// and alter it. No response, a status other than 200 and a reply without a token all give an empty
// string.
std::string sign_in(httplib::Client& c, const std::string& app_key, const std::string& user,
                    const std::string& secret) {
    auto r =
        c.Post(proto::session_path, headers(app_key),
               nlohmann::json{{proto::user_field, user}, {proto::secret_field, secret}}.dump(), "application/json");
    if (!r || r->status != 200) return {};
    return nlohmann::json::parse(r->body).value(proto::token_field, std::string());
}

TEST(service, EveryCallNeedsTheApplicationKeyAndAValidSession) {
    auto clock = std::make_shared<std::atomic<std::int64_t>>(1'767'225'600'000);
    server_test::local_service svc([clock] { return clock->load(); });
    const auto& s = svc.settings();
    httplib::Client c("127.0.0.1", s.listen_port);
    players_of devices(svc.address(), s.application_key);
    ASSERT_TRUE(devices.keeper->secret_of("ann"));
    const std::string secret = *devices.keeper->secret_of("ann");
    const std::string token = sign_in(c, s.application_key, "ann", secret);
    ASSERT_FALSE(token.empty());
    EXPECT_EQ(c.Post(proto::call_path, headers(s.application_key, token), find_body, "application/json")->status, 404)
        << "a signed-in find of nothing";

    std::string tampered = token;
    tampered[0] = tampered[0] == 'a' ? 'b' : 'a';
    const std::string foreign =
        cloud_service::session_tokens(std::string(64, 'f')).sign({"ann", "x", clock->load() + 1000000});
    const struct {
        const char* what;
        std::string app_key, token;
        int status;
    } cases[] = {
        {"no token", s.application_key, "", 401},
        {"a token with a changed user", s.application_key, tampered, 401},
        {"a token signed with another key", s.application_key, foreign, 401},
        {"no application key", "", token, 403},
        {"a wrong application key", std::string(64, '0'), token, 403},
    };
    for (const auto& k : cases) {
        auto r = c.Post(proto::call_path, headers(k.app_key, k.token), find_body, "application/json");
        ASSERT_TRUE(r) << k.what;
        EXPECT_EQ(r->status, k.status) << k.what;
        EXPECT_EQ(cloud::outcome_from_json(nlohmann::json::parse(r->body))->error.kind, failure_kind::refused)
            << k.what;
        auto polled = c.Get(std::string(proto::pushes_path) + "?after=0", headers(k.app_key, k.token));
        EXPECT_EQ(polled->status, k.status) << k.what << " (long poll)";
        // The social-network switch moves a user: it, too, is made only by a signed-in caller.
        const nlohmann::json switch_body = {{proto::user_field, "fb_switch"},
                                            {proto::secret_field, std::string(64, 'a')}};
        auto switched = c.Post(proto::switch_path, headers(k.app_key, k.token), switch_body.dump(), "application/json");
        ASSERT_TRUE(switched) << k.what;
        EXPECT_EQ(switched->status, k.status) << k.what << " (switch)";
    }
    EXPECT_EQ(sign_in(c, s.application_key, "ann", std::string(64, '0')), "") << "a wrong secret";
    EXPECT_EQ(sign_in(c, std::string(64, '0'), "ann", secret), "") << "a wrong application key";

    // A session ends with its expiry, and with its user: a user made anew under the same name is
    // someone else.
    clock->fetch_add(s.session_ms + 1);
    EXPECT_EQ(c.Post(proto::call_path, headers(s.application_key, token), find_body, "application/json")->status, 401);
    const std::string fresh = sign_in(c, s.application_key, "ann", secret);
    auto gone = devices.call([&](auto h) { devices.as("ann").delete_user("ann", h); });
    ASSERT_TRUE(gone.ok) << gone.error.message;
    ASSERT_TRUE(devices.keeper->secret_of("bo"));
    EXPECT_EQ(c.Post(proto::call_path, headers(s.application_key, fresh), find_body, "application/json")->status, 401);
}

TEST(service, HostileRequestsGetAClearRefusalAndChangeNothing) {
    server_test::local_service svc;
    const auto& s = svc.settings();
    players_of devices(svc.address(), s.application_key);
    ASSERT_TRUE(devices.keeper->secret_of("ann"));
    httplib::Client c("127.0.0.1", s.listen_port);
    const std::string token = sign_in(c, s.application_key, "ann", *devices.keeper->secret_of("ann"));
    // Every request below carries a good key and token, so the status is the verdict on the body
    // alone. The last body is 70 * 1024 = 71,680 spaces and is turned away for its size with 413,
    // not parsed and answered with 400.
    const struct {
        const char* what;
        std::string body;
        int status;
    } cases[] = {
        {"not JSON", "{\"op\": ", 400},
        {"an array", "[1, 2]", 400},
        {"no such call", R"({"op": "drop_everything", "args": {}})", 400},
        {"arguments that are not an object", R"({"op": "find", "args": "x"})", 400},
        {"a write without an idempotency key", R"({"op": "send_push", "args": {"user": "bo", "text": "hi"}})", 400},
        {"a body over the cap", std::string(70 * 1024, ' '), 413},
    };
    for (const auto& k : cases) {
        auto r = c.Post(proto::call_path, headers(s.application_key, token), k.body, "application/json");
        ASSERT_TRUE(r) << k.what;
        EXPECT_EQ(r->status, k.status) << k.what << ": " << r->body;
    }
    auto bad_poll = c.Get(std::string(proto::pushes_path) + "?after=x", headers(s.application_key, token));
    EXPECT_EQ(bad_poll->status, 400);
    // One of the bodies was a complete push apart from its idempotency key. Looking in the table
    // shows that the refusal came before anything was stored.
    cloud_service::pg_connection db_conn(svc.database_url());
    EXPECT_EQ(db_conn.exec("SELECT count(*) FROM pushes").number(0, 0), 0);
}

TEST(service, APlayersSessionWritesOnlyWhatThatPlayerMay) {
    server_test::local_service svc;
    players_of d(svc.address(), svc.settings().application_key);
    // This match ties ann and bo together: it is bo's to end, and it is what allows the two to
    // message each other later in the test.
    auto made = d.call([&](auto h) { d.as("ann").insert(db, matches, new_match("ann", "bo", 4), h); });
    ASSERT_TRUE(made.ok) << made.error.message;
    const std::string id = made.id();
    // fi shares no match with bo and has only level progress. That separates the two grounds for
    // receiving a message: bo may write to fi, but not to cy, who has neither.
    ASSERT_TRUE(d.call([&](auto h) { d.as("fi").insert(db, levels, progress_doc("fi"), h); }).ok);
    // The overwrite and delete cases below need a document that exists, so that they are refused
    // for who is asking and not for a missing target.
    ASSERT_TRUE(d.call([&](auto h) { d.as("ann").insert(db, players, player_doc("ann"), h); }).ok);

    // Each entry starts one call under the wrong identity. The lambdas hold `made`, `id` and `d`
    // by reference, so the list must not outlive them.
    const std::vector<std::pair<const char*, std::function<void(cloud::result_handler)>>> refused = {
        {"a match made in another's name", [&](auto h) { d.as("bo").insert(db, matches, new_match("ann"), h); }},
        {"ending another's turn",
         [&](auto h) { d.as("cy").update_by_id(db, matches, id, end_of(made.body(), id, 9), h); }},
        {"ending the match by its creator",
         [&](auto h) { d.as("ann").update_by_id(db, matches, id, end_of(made.body(), id, 9), h); }},
        {"deleting another user", [&](auto h) { d.as("bo").delete_user("ann", h); }},
        {"a device registered for another", [&](auto h) { d.as("bo").store_device_token("ann", "tok", "Linux", h); }},
        {"another's player document", [&](auto h) { d.as("bo").insert(db, players, player_doc("cy"), h); }},
        {"overwriting another's player document",
         [&](auto h) { d.as("bo").update_by_key(db, players, "ann", player_doc("ann"), h); }},
        {"deleting another's player document", [&](auto h) { d.as("bo").delete_by_key(db, players, "ann", h); }},
        {"a message to a stranger", [&](auto h) { d.as("bo").send_push("cy", "hello", h); }},
        {"deleting another's match", [&](auto h) { d.as("cy").delete_by_id(db, matches, id, h); }},
    };
    for (const auto& [what, start] : refused) {
        auto r = d.call(start);
        EXPECT_EQ(kind_name(r), std::string("refused")) << what << ": " << r.error.message;
    }
    // What each may do.
    EXPECT_TRUE(d.call([&](auto h) { d.as("bo").send_push("ann", "Bo has beaten you.", h); }).ok) << "the other player";
    EXPECT_TRUE(d.call([&](auto h) { d.as("bo").send_push("fi", "Bo passed level 3", h); }).ok)
        << "a player with level progress";
    EXPECT_TRUE(d.call([&](auto h) { d.as("bo").store_device_token("bo", "tok-bo", "Linux", h); }).ok);
    // The same document that was refused from cy and from ann is accepted from bo, so the sender
    // decides the outcome and not the content.
    auto end = d.call([&](auto h) { d.as("bo").update_by_id(db, matches, id, end_of(made.body(), id, 9), h); });
    ASSERT_TRUE(end.ok) << end.error.message;
    EXPECT_EQ(end.body()[f::ganador], "bo");

    // Messages from one sender to one recipient are limited per minute.
    int accepted = 0;
    // ann has sent bo nothing so far, so her whole allowance is open. Of the twelve sends exactly
    // the configured number may succeed, which means the test needs a limit of twelve or less and
    // a loop that ends within the minute.
    for (int i = 0; i < 12; ++i)
        accepted += d.call([&](auto h) { d.as("ann").send_push("bo", "again " + std::to_string(i), h); }).ok;
    EXPECT_EQ(accepted, svc.settings().pushes_per_minute);
    // Permission runs one way: fi could be written to because of level progress, but bo has none
    // and no match with fi, so fi may not write back.
    EXPECT_TRUE(d.call([&](auto h) { d.as("fi").send_push("bo", "no", h); }).kind() == failure_kind::refused);
}

TEST(service, AUsersSecretStaysOnItsDeviceAndOnlyItsHashIsStored) {
    server_test::local_service svc;
    // A plain keeper starts empty, so the secret found in it later can only have been put there by
    // create_user.
    auto keeper = std::make_shared<cloud::memory_secret_keeper>();
    cloud::answer_queue q;
    cloud::http_cloud_client device(client_options(svc.address(), svc.settings().application_key, keeper, q));
    device.set_user("ann");
    auto made = await(q, [&](auto h) { device.create_user("ann", "throwaway", "ann@mail.example", h); });
    ASSERT_TRUE(made.ok) << made.error.message;
    const auto secret = keeper->secret_of("ann");
    ASSERT_TRUE(secret);
    EXPECT_EQ(secret->size(), 64u) << "256 bits as hexadecimal digits";
    // The insert succeeds only with a session, which shows that the secret in the keeper is one
    // the service accepts.
    EXPECT_TRUE(await(q, [&](auto h) { device.insert(db, players, player_doc("ann"), h); }).ok);

    cloud_service::pg_connection c(svc.database_url());
    auto hashes = c.exec("SELECT secret_hash FROM users WHERE name = 'ann'");
    ASSERT_EQ(hashes.size(), 1);
    EXPECT_NE(hashes.text(0, 0), *secret);
    // The hash is taken over the secret as the client holds it, the 64 hexadecimal digits.
    EXPECT_EQ(hashes.text(0, 0), cloud_service::sha256_hex(*secret));
    // strpos counts from 1 and gives 0 when the text is absent, so this selects replies that
    // contain the secret in the stored request or the stored answer. There must be none.
    EXPECT_EQ(c.exec("SELECT 1 FROM replies WHERE strpos(request, $1) > 0 OR strpos(answer, $1) > 0", {*secret}).size(),
              0)
        << "the answer kept for a retried creation holds no secret";

    // Another device that names the same user, without its secret, is nobody.
    auto other_keeper = std::make_shared<cloud::memory_secret_keeper>();
    // Same address, application key and user name as the first device; the empty keeper is the
    // only difference.
    cloud::http_cloud_client other(client_options(svc.address(), svc.settings().application_key, other_keeper, q));
    other.set_user("ann");
    EXPECT_EQ(await(q, [&](auto h) { other.update_by_key(db, players, "ann", player_doc("ann"), h); }).kind(),
              failure_kind::refused);
    EXPECT_EQ(await(q, [&](auto h) { other.create_user("ann", "guess", "ann@mail.example", h); }).kind(),
              failure_kind::conflict);
    // A creation that ends in conflict must leave the keeper empty, or the device would hold a
    // secret that does not belong to the existing user.
    EXPECT_FALSE(other_keeper->secret_of("ann"));
}

// Reads the example settings from the source tree, so it guards what is handed to users and needs
// no running service.
TEST(service, NoClientFileHoldsTheServicesSecret) {
    std::ifstream in(std::string(WENDRAKE_SOURCE_DIR) + "/settings.example.json");
    const auto client_settings = nlohmann::json::parse(in);
    ASSERT_TRUE(client_settings.contains("cloud"));
    EXPECT_TRUE(client_settings["cloud"].contains("app_key"));
    EXPECT_FALSE(client_settings["cloud"].contains("secret_key")) << "the signing key stays on the service";
    std::ifstream service_in(std::string(WENDRAKE_SOURCE_DIR) + "/server/wendrake-cloud.example.json");
    EXPECT_TRUE(nlohmann::json::parse(service_in).contains(cloud_service_keys::secret_key));
}

TEST(service, TheSocialSwitchMovesTheDeviceAndThePlayerDocumentsInOneStep) {
    server_test::local_service svc;
    players_of d(svc.address(), svc.settings().application_key);
    auto& ann = d.as("ann");
    // One document in each collection and a registered device are set up first, so that the checks
    // after the switch can tell what moved from what stayed.
    ASSERT_TRUE(d.call([&](auto h) { ann.insert(db, players, player_doc("ann"), h); }).ok);
    ASSERT_TRUE(d.call([&](auto h) { ann.insert(db, levels, progress_doc("ann"), h); }).ok);
    ASSERT_TRUE(d.call([&](auto h) { ann.store_device_token("ann", ann.device_token(), "Linux", h); }).ok);
    ASSERT_TRUE(d.call([&](auto h) { ann.insert(db, matches, new_match("ann"), h); }).ok);

    auto moved = d.call([&](auto h) { ann.switch_user("fb_1001", h, {"switch-1"}); });
    ASSERT_TRUE(moved.ok) << moved.error.message;
    // The repeated key marks this as the same switch. It must succeed although ann's documents
    // have already moved, because a client that lost the first answer will ask again.
    EXPECT_TRUE(d.call([&](auto h) { ann.switch_user("fb_1001", h, {"switch-1"}); }).ok) << "a retried switch";
    // Later calls from this client go out under the new name.
    ann.set_user("fb_1001");
    // Both halves matter: a copy would still be found under the old key, and a deletion would not
    // be found under the new one.
    for (const auto& coll : {players, levels}) {
        EXPECT_EQ(d.call([&](auto h) { ann.find(db, coll, cloud::equals(p::key, "ann"), {}, h); }).kind(),
                  failure_kind::not_found)
            << coll;
        auto found = d.call([&](auto h) { ann.find(db, coll, cloud::equals(p::key, "fb_1001"), {}, h); });
        ASSERT_TRUE(found.ok) << coll;
        EXPECT_EQ(found.body()[p::key], "fb_1001");
    }
    cloud_service::pg_connection c(svc.database_url());
    // This test has registered one device, so the first row is that device, now under the new
    // name.
    EXPECT_EQ(c.exec("SELECT user_name FROM devices").text(0, 0), "fb_1001");
    // The new identity writes its own documents; matches made under the old key stay there.
    EXPECT_TRUE(d.call([&](auto h) { ann.update_by_key(db, players, "fb_1001", player_doc("fb_1001"), h); }).ok);
    // The match was created by ann and keeps that key, so the list for the new name is empty and
    // the find reports not_found.
    auto list = cloud::match_list_query("fb_1001");
    EXPECT_EQ(d.call([&](auto h) { ann.find(db, matches, list.where, list.options, h); }).kind(),
              failure_kind::not_found);

    // A social id belongs to the first device that claims it.
    auto& bo = d.as("bo");
    // The client's shared pointer owns the keeper; the raw pointer is kept so that a secret can be
    // added below, and is valid only while that owner lives.
    auto* other_keeper = new cloud::memory_secret_keeper();
    cloud::http_cloud_client thief(client_options(svc.address(), svc.settings().application_key,
                                                  std::shared_ptr<cloud::secret_keeper>(other_keeper), d.queue));
    ASSERT_TRUE(d.call([&](auto h) { bo.insert(db, players, player_doc("bo"), h); }).ok);
    // With bo's real secret the second client has a proper session as bo. The refusal that follows
    // is then about the claimed social id and not about a failed sign-in.
    other_keeper->keep("bo", *d.keeper->secret_of("bo"));
    thief.set_user("bo");
    EXPECT_EQ(d.call([&](auto h) { thief.switch_user("fb_1001", h); }).kind(), failure_kind::refused);
    EXPECT_TRUE(d.call([&](auto h) { bo.find(db, players, cloud::equals(p::key, "bo"), {}, h); }).ok)
        << "a refused switch moves nothing";
}

TEST(service, APushReachesALongPollingClientAtOnce) {
    server_test::local_service svc;
    players_of d(svc.address(), svc.settings().application_key);
    // Messages need a tie between the two players, and this match provides it.
    ASSERT_TRUE(d.call([&](auto h) { d.as("ann").insert(db, matches, new_match("ann", "bo"), h); }).ok);
    auto& bo = d.as("bo");
    std::vector<std::string> got;
    bo.set_push_listener([&](const cloud::push_message& m) { got.push_back(m.text); });
    // Sent while bo has no registered device. It is accepted, but must not turn up in `got` later.
    ASSERT_TRUE(d.call([&](auto h) { d.as("ann").send_push("bo", "before the device", h); }).ok);
    ASSERT_TRUE(d.call([&](auto h) { bo.store_device_token("bo", bo.device_token(), "Linux", h); }).ok);
    // Let the first long poll reach the service and wait there.
    d.queue.drain_until([] { return false; }, std::chrono::milliseconds(300));
    const auto sent = std::chrono::steady_clock::now();
    ASSERT_TRUE(d.call([&](auto h) { d.as("ann").send_push("bo", "Ann has challenged you!", h); }).ok);
    ASSERT_TRUE(d.queue.drain_until([&] { return !got.empty(); }, std::chrono::seconds(10)));
    EXPECT_EQ(got, std::vector<std::string>{"Ann has challenged you!"}) << "only what came after the registration";
    // The poll had been waiting for about 300 ms of its 3000 when the message was sent. Left to
    // time out it would return some 2700 ms later, so an arrival within 2500 ms means that the
    // message woke it.
    EXPECT_LT(std::chrono::steady_clock::now() - sent, std::chrono::milliseconds(2500))
        << "the waiting poll was woken, not timed out";
}

TEST(service, EightDevicesClaimOneWaitingMatchAndOneWins) {
    server_test::local_service svc;
    players_of d(svc.address(), svc.settings().application_key);
    auto made = d.call([&](auto h) { d.as("ann").insert(db, matches, new_match("ann"), h); });
    ASSERT_TRUE(made.ok);
    const std::string id = made.id();
    // Sized before the race so that each handler writes to a slot of its own and the vector never
    // reallocates under them.
    std::vector<result> answers(8);
    int answered = 0;
    for (int i = 0; i < 8; ++i) {
        const std::string joiner = "j" + std::to_string(i);
        // Creating users inside the race would spread the claims out in time, and fewer of them
        // would meet.
        d.as(joiner);  // the user is made before the race
        d.keeper->secret_of(joiner);
    }
    for (int i = 0; i < 8; ++i) {
        const std::string joiner = "j" + std::to_string(i);
        // None of the eight claims is awaited, so all are started before the first answer is
        // looked at. The handlers take `i` by value because the loop variable is gone by the time
        // they run.
        d.as(joiner).update_by_id(db, matches, id, claim_of(made.body(), id, joiner),
                                  {[&, i](const cloud::answer&) { answers[i].ok = true, ++answered; },
                                   [&, i](const cloud::cloud_error& e) { answers[i].error = e, ++answered; }});
    }
    ASSERT_TRUE(d.queue.drain_until([&] { return answered == 8; }, std::chrono::seconds(20)));
    int won = 0;
    for (const auto& a : answers) {
        won += a.ok;
        if (!a.ok) {
            // Losing must be a plain refusal. Any other kind, such as unavailable, would mean that
            // the claim failed for a reason other than the match being taken.
            EXPECT_EQ(a.error.kind, failure_kind::refused) << a.error.message;
        }
    }
    EXPECT_EQ(won, 1);
}

TEST(service, RefusesToStartWithoutItsSecretOrWithPlainHttpBeyondLoopback) {
    // An empty string means the settings are accepted. The database here need not answer: only the
    // settings are judged, and nothing is started.
    auto good = server_test::test_settings("postgresql://nobody@127.0.0.1:1/none");
    EXPECT_EQ(cloud_service::refuse_to_start(good), "");
    const std::vector<std::pair<const char*, std::function<void(cloud_service::service_settings&)>>> bad = {
        {"no secret key", [](auto& s) { s.secret_key.clear(); }},
        {"a short secret key", [](auto& s) { s.secret_key = "short"; }},
        {"no application key", [](auto& s) { s.application_key.clear(); }},
        {"no database", [](auto& s) { s.database_url.clear(); }},
        {"plain http on every address", [](auto& s) { s.listen_host = "0.0.0.0"; }},
        {"a certificate without its key", [](auto& s) { s.tls_certificate = "/etc/ssl/certs/x.pem"; }},
    };
    // Each case changes one setting on a fresh copy of the accepted ones, so the refusal can only
    // come from that change.
    for (const auto& [what, change] : bad) {
        auto s = good;
        change(s);
        EXPECT_NE(cloud_service::refuse_to_start(s), "") << what;
    }
    EXPECT_TRUE(cloud_service::loopback_host("127.0.0.1"));
    EXPECT_TRUE(cloud_service::loopback_host("::1"));
    EXPECT_FALSE(cloud_service::loopback_host("10.0.0.1"));

    // The executable says why and stops.
    test_support::temp_dir dir;
    const std::string file = dir.file("settings.json");
    // The secret key is left out on purpose. The unnamed stream closes at the end of the
    // statement, so the file is complete before the executable reads it.
    std::ofstream(file) << R"({"database_url": "postgresql://127.0.0.1:1/none", "listen": "127.0.0.1:0",
                               "application_key": "abc"})";
    // popen captures standard output only, so error output is joined to it; the message is found
    // whichever stream it is written to.
    const std::string command = std::string(WENDRAKE_CLOUD_EXE) + " --settings " + file + " 2>&1";
    FILE* out = ::popen(command.c_str(), "r");
    ASSERT_NE(out, nullptr);
    std::string said;
    char buf[256];
    while (std::fgets(buf, sizeof buf, out)) said += buf;
    // pclose waits for the command and gives a wait status, which WEXITSTATUS turns into the exit
    // code. The output is read to its end first, so the command cannot block on a full pipe.
    const int status = ::pclose(out);
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_NE(said.find(cloud_service_keys::secret_key), std::string::npos) << said;
}

TEST(service, ServesHttpsWithItsCertificateAndTheClientChecksIt) {
    test_support::temp_dir dir;
    const std::string key = dir.file("key.pem"), cert = dir.file("cert.pem");
    const std::string make_cert = "openssl req -x509 -newkey rsa:2048 -nodes -keyout " + key + " -out " + cert +
                                  " -days 1 -subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 2>/dev/null";
    ASSERT_EQ(std::system(make_cert.c_str()), 0);
    // Both paths are set before the service is built, because the adjustment runs ahead of its
    // start.
    server_test::local_service svc({}, [&](auto& s) { s.tls_certificate = cert, s.tls_private_key = key; });
    // local_service::address() gives an http address, so the https one is put together here from
    // the port in use.
    const std::string address = "https://127.0.0.1:" + std::to_string(svc.settings().listen_port);
    cloud::answer_queue q;
    auto keeper = std::make_shared<cloud::memory_secret_keeper>();
    auto trusting = client_options(address, svc.settings().application_key, keeper, q);
    trusting.ca_file = cert;
    cloud::http_cloud_client device(trusting);
    device.set_user("ann");
    auto made = await(q, [&](auto h) { device.create_user("ann", "pw", "ann@mail.example", h); });
    ASSERT_TRUE(made.ok) << made.error.message;
    EXPECT_TRUE(await(q, [&](auto h) { device.insert(db, players, player_doc("ann"), h); }).ok);

    // A client that does not trust the certificate sends nothing over the connection.
    auto wary = client_options(address, svc.settings().application_key, keeper, q);
    // Without retry delays the failed connection is reported promptly instead of being tried
    // again.
    wary.retry_delays.clear();
    cloud::http_cloud_client stranger(wary);
    // The failure shows up as unavailable, as for a service that cannot be reached, since no reply
    // was ever received.
    EXPECT_EQ(await(q, [&](auto h) { stranger.create_user("bo", "pw", "bo@mail.example", h); }).kind(),
              failure_kind::unavailable);
    httplib::Client plain("127.0.0.1", svc.settings().listen_port);
    EXPECT_FALSE(plain.Get(proto::health_path)) << "no plain http beside https";
}

TEST(service, AServiceKilledInTheMiddleOfADuelLosesNoMatchAndNoMessage) {
    test_support::temp_dir dir;
    server_test::scratch_database database;
    auto settings = server_test::test_settings(database.url());
    // Declared after the database so that it is destroyed first: the process is gone before its
    // database is dropped. Its address is used from here on, because the settings in this test
    // still say port 0.
    server_test::service_process process(settings, dir.path());
    players_of d(process.address(), settings.application_key);
    auto& ann = d.as("ann");
    auto& bo = d.as("bo");
    std::vector<std::string> got;
    bo.set_push_listener([&](const cloud::push_message& m) { got.push_back(m.text); });
    // Registration comes before the message, since a device receives only what is sent after it
    // has registered.
    ASSERT_TRUE(d.call([&](auto h) { bo.store_device_token("bo", bo.device_token(), "Linux", h); }).ok);
    auto made = d.call([&](auto h) { ann.insert(db, matches, new_match("ann", "bo", 6), h); });
    ASSERT_TRUE(made.ok) << made.error.message;
    const std::string id = made.id();

    // A message stored just before the kill reaches its player after the restart.
    ASSERT_TRUE(d.call([&](auto h) { ann.send_push("bo", "Ann has challenged you!", h); }).ok);
    process.kill_hard();
    // The end write goes out while the service is down, and is retried until it comes back.
    result end;
    // Started without waiting, because `call` would sit there with no service to answer. The
    // handlers write to `end` by reference, so it has to outlive the write.
    bo.update_by_id(db, matches, id, end_of(made.body(), id, 7),
                    {[&](const cloud::answer& a) { end.answered = end.ok = true, end.answer = a; },
                     [&](const cloud::cloud_error& e) { end.answered = true, end.error = e; }});
    d.queue.drain_until([] { return false; }, std::chrono::milliseconds(600));
    // While the service is down the client must report neither success nor failure; an early error
    // would mean that it had given up.
    EXPECT_FALSE(end.answered);
    // The same port and settings file are used again, so the clients' address still holds and they
    // need no rebuilding.
    process.restart();
    ASSERT_TRUE(d.queue.drain_until([&] { return end.answered; }, std::chrono::seconds(20)));
    ASSERT_TRUE(end.ok) << end.error.message;
    EXPECT_EQ(end.body()[f::ganador], "bo");
    ASSERT_TRUE(d.call([&](auto h) { bo.send_push("ann", "Bo has beaten you.", h); }).ok);
    ASSERT_TRUE(d.queue.drain_until([&] { return !got.empty(); }, std::chrono::seconds(20)));
    // Exactly one copy: the message was neither lost in the kill nor delivered again after the
    // restart.
    EXPECT_EQ(got, std::vector<std::string>{"Ann has challenged you!"});

    // terminate gives -1 for a process that had to be left running or died from a signal, so 0
    // also means that it ended by itself in time.
    EXPECT_EQ(process.terminate(), 0) << "SIGTERM ends the service cleanly";

    cloud_service::pg_connection c(database.url());
    // One row means that the retried end write changed the match in place and did not add a second
    // document.
    EXPECT_EQ(c.exec("SELECT count(*) FROM documents WHERE collection = 'glimora_matches'").number(0, 0), 1);
    // One message from before the kill and one from after the restart.
    EXPECT_EQ(c.exec("SELECT count(*) FROM pushes").number(0, 0), 2);
    auto stored = c.exec("SELECT body_text FROM documents WHERE id = $1", {id});
    ASSERT_EQ(stored.size(), 1);
    // Read from the table itself, so the end of the match is known to be stored and not merely
    // reported to the client.
    EXPECT_EQ(nlohmann::json::parse(stored.text(0, 0))[f::is_match_ended], true);
}

}  // namespace
