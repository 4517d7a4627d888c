// The networked client against a stand-in service on loopback: a call that gets no session (the
// sign-in fails, or the service takes no session even after a second sign-in, as a service does
// whose database has stopped) fails as the service said, and is marked as never judged by the
// store's rules, so the game keeps its write for a later try. A refusal of the call itself, or a
// match that is not there, carries no such mark.
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <memory>
#include <ostream>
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

struct answer_case {
    const char* what;
    int session_status;  // what the sign-in answers
    int call_status;     // what every call answers
    cloud::failure_kind want;
    bool sessionless;  // marked as a call that got no session
};

void PrintTo(const answer_case& c, std::ostream* os) {
    *os << c.what;
}

class no_session : public ::testing::TestWithParam<answer_case> {};

TEST_P(no_session, AnEndWriteFailsAsTheServiceAnswered) {
    const auto& c = GetParam();
    test_support::loopback_http service;
    std::atomic<int> calls{0};
    service.server.Post(proto::session_path, [&](const httplib::Request&, httplib::Response& res) {
        res.status = c.session_status;
        if (c.session_status == 200)
            res.set_content(nlohmann::json{{proto::token_field, "a-token"}}.dump(), "application/json");
        else
            res.set_content(R"({"ok":false,"kind":"refused","message":"no"})", "application/json");
    });
    service.server.Post(proto::call_path, [&](const httplib::Request&, httplib::Response& res) {
        ++calls;
        res.status = c.call_status;
        const char* kind = c.call_status == 404 ? "not_found" : "refused";
        res.set_content(nlohmann::json{{"ok", false}, {"kind", kind}, {"message", "no"}}.dump(), "application/json");
    });
    ASSERT_TRUE(service.start());

    cloud::answer_queue queue;
    cloud::http_cloud_client client(
        cloud_test::loopback_client_options(service, queue, {std::chrono::milliseconds(10)}));
    client.set_user("bo");
    auto r = cloud_test::await(queue, [&](cloud::result_handler h) {
        client.update_by_id(cloud::database_name, cloud::matches_collection, "doc-1",
                            cloud_test::new_match("ann", "bo", 2, {60, 3}), h, {"end-write-key"});
    });
    ASSERT_FALSE(r.ok);
    EXPECT_EQ(r.error.kind, c.want) << cloud::failure_name(r.error.kind) << ": " << r.error.message;
    EXPECT_EQ(r.error.no_session, c.sessionless);
    service.stop();
}

INSTANTIATE_TEST_SUITE_P(
    answers, no_session,
    ::testing::Values(answer_case{"a session the service takes no more", 200, 401, cloud::failure_kind::refused, true},
                      answer_case{"a sign-in the service refuses", 401, 200, cloud::failure_kind::refused, true},
                      answer_case{"the call refused by the store's rules", 200, 403, cloud::failure_kind::refused,
                                  false},
                      answer_case{"no such match", 200, 404, cloud::failure_kind::not_found, false}),
    [](const auto& info) {
        std::string n = info.param.what;
        for (auto& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

}  // namespace
