// How often the networked client sends one call, against a stand-in service on loopback: a call
// the service cannot take goes once and then once for each retry delay, no more; a sign-in the
// service refuses once (the user's creation, sent just before, had not landed) is asked for
// again, and the call then goes through.
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>

#include "cloud/answer_queue.hpp"
#include "cloud/cloud_forms.hpp"
#include "cloud/http_cloud_client.hpp"
#include "cloud/loopback_client.hpp"
#include "cloud/secret_keeper.hpp"
#include "cloud/service_protocol.hpp"
#include "support/loopback_http.hpp"

namespace {

namespace proto = cloud::service_protocol;

// Three quick retries.
cloud::http_cloud_client::options options_for(const test_support::loopback_http& service, cloud::answer_queue& queue) {
    using std::chrono::milliseconds;
    // A call that keeps failing is therefore sent 1 + 3 = 4 times. The delays are 5 ms each, so a
    // test that uses them all up waits only about 15 ms between tries.
    return cloud_test::loopback_client_options(service, queue, {milliseconds(5), milliseconds(5), milliseconds(5)});
}

// Answers a sign-in with the token "a-token". The call handler that checks the authorization
// header compares against this same text, so the two must change together.
void answer_session(httplib::Response& res) {
    res.status = 200;
    res.set_content(nlohmann::json{{proto::token_field, "a-token"}}.dump(), "application/json");
}

TEST(http_tries, AWriteTheServiceCannotTakeGoesOnceAndOnceForEachRetryDelay) {
    test_support::loopback_http service;
    // Atomic because the server runs its handlers on its own threads while the test body reads the
    // count.
    std::atomic<int> calls{0};
    service.server.Post(proto::session_path,
                        [&](const httplib::Request&, httplib::Response& res) { answer_session(res); });
    service.server.Post(proto::call_path, [&](const httplib::Request&, httplib::Response& res) {
        ++calls;
        res.status = 503;
        res.set_content(R"({"ok":false,"kind":"unavailable","message":"the cloud store failed"})", "application/json");
    });
    ASSERT_TRUE(service.start());
    cloud::answer_queue queue;
    // Kept in a variable, so that the expected number of calls below is worked out from the delays
    // the client was really given.
    const auto o = options_for(service, queue);
    cloud::http_cloud_client client(o);
    client.set_user("bo");
    auto r = cloud_test::await(queue, [&](cloud::result_handler h) {
        client.insert(cloud::database_name, cloud::matches_collection, cloud_test::new_match("bo"), h, {"write-key"});
    });
    ASSERT_FALSE(r.ok);
    EXPECT_EQ(r.error.kind, cloud::failure_kind::unavailable);
    // The sign-in succeeded here and the 503 came from the call itself, so the failure must not
    // carry the mark of a call that got no session.
    EXPECT_FALSE(r.error.no_session);
    // One first try and one for each of the three delays makes 4. Fewer would mean a retry was
    // dropped, more that the client goes on past its list.
    EXPECT_EQ(calls.load(), static_cast<int>(1 + o.retry_delays.size()));
    service.stop();
}

TEST(http_tries, ASignInRefusedOnceIsAskedForAgainAndTheCallGoesThrough) {
    test_support::loopback_http service;
    std::atomic<int> sign_ins{0}, calls{0};
    service.server.Post(proto::session_path, [&](const httplib::Request&, httplib::Response& res) {
        // The increment and the comparison use one atomic result, so exactly one sign-in, the
        // first, gets the 401. The second gets the token.
        if (++sign_ins == 1) {
            res.status = 401;
            res.set_content(R"({"ok":false,"kind":"refused","message":"no such user"})", "application/json");
            return;
        }
        answer_session(res);
    });
    service.server.Post(proto::call_path, [&](const httplib::Request& req, httplib::Response& res) {
        ++calls;
        // The call succeeds only with the token from the second sign-in. A call sent without a
        // session would get 401 and show up in the count of calls.
        const bool signed_in =
            req.get_header_value(proto::authorization_header) == std::string(proto::bearer_prefix) + "a-token";
        res.status = signed_in ? 200 : 401;
        res.set_content(
            signed_in ? R"({"ok":true,"documents":[]})" : R"({"ok":false,"kind":"refused","message":"sign in first"})",
            "application/json");
    });
    ASSERT_TRUE(service.start());
    cloud::answer_queue queue;
    cloud::http_cloud_client client(options_for(service, queue));
    client.set_user("bo");
    auto r = cloud_test::await(queue, [&](cloud::result_handler h) {
        client.update_by_id(cloud::database_name, cloud::matches_collection, "doc-1",
                            cloud_test::new_match("ann", "bo", 2, {60, 3}), h, {"end-write-key"});
    });
    EXPECT_TRUE(r.ok) << cloud::failure_name(r.error.kind) << ": " << r.error.message;
    // Two sign-ins and a single call: the refused sign-in did not let a call out early, and the
    // accepted one was followed by the write just once.
    EXPECT_EQ(sign_ins.load(), 2);
    EXPECT_EQ(calls.load(), 1);
    service.stop();
}

TEST(http_tries, ASignInRefusedTwiceAnswersAsACallWithoutASession) {
    test_support::loopback_http service;
    std::atomic<int> sign_ins{0}, calls{0};
    service.server.Post(proto::session_path, [&](const httplib::Request&, httplib::Response& res) {
        ++sign_ins;
        res.status = 401;
        res.set_content(R"({"ok":false,"kind":"refused","message":"no such user"})", "application/json");
    });
    service.server.Post(proto::call_path, [&](const httplib::Request&, httplib::Response& res) {
        ++calls;
        // The call would succeed if it were ever sent, so the failure expected below can come only
        // from the sign-in.
        res.status = 200;
        res.set_content(R"({"ok":true,"documents":[]})", "application/json");
    });
    ASSERT_TRUE(service.start());
    cloud::answer_queue queue;
    cloud::http_cloud_client client(options_for(service, queue));
    client.set_user("bo");
    auto r = cloud_test::await(queue, [&](cloud::result_handler h) {
        client.update_by_id(cloud::database_name, cloud::matches_collection, "doc-1",
                            cloud_test::new_match("ann", "bo", 2, {60, 3}), h, {"end-write-key"});
    });
    ASSERT_FALSE(r.ok);
    EXPECT_TRUE(r.error.no_session);
    EXPECT_EQ(sign_ins.load(), 2) << "one sign-in more, no loop";
    // With no token there is nothing to send the call with, so the write never reaches the
    // service, and the three retry delays add no further sign-ins.
    EXPECT_EQ(calls.load(), 0);
    service.stop();
}

}  // namespace
