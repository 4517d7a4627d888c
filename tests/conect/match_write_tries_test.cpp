// How many requests one match write of the cloud connector can cause over the networked client,
// against a stand-in service on loopback that cannot take any call: the client's own tries and
// no more, since the connector makes each write once and keeps what was not taken in its outbox.
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>

#include "cloud/cloud_forms.hpp"
#include "cloud/cloud_request.hpp"
#include "cloud/cloud_setup.hpp"
#include "cloud/http_cloud_client.hpp"
#include "cloud/service_protocol.hpp"
#include "conect/mc_app42.hpp"
#include "conect/mc_app42_ids.hpp"
#include "support/harness.hpp"
#include "support/loopback_http.hpp"

namespace {

namespace proto = cloud::service_protocol;

TEST(match_write_tries, AWriteTheServiceCannotTakeCausesOnlyTheClientsOwnTriesAndWaitsInTheOutbox) {
    test_support::loopback_http service;
    std::atomic<int> inserts{0};
    service.server.Post(proto::call_path, [&](const httplib::Request& req, httplib::Response& res) {
        const auto j = nlohmann::json::parse(req.body, nullptr, false);
        if (j.is_object() && j.value(proto::op_field, "") == cloud::operation_name(cloud::operation::insert)) ++inserts;
        res.status = 503;
        res.set_content(R"({"ok":false,"kind":"unavailable","message":"the cloud store failed"})", "application/json");
    });
    ASSERT_TRUE(service.start());

    test_support::harness h;
    cloud::http_cloud_client::options o;
    o.address = service.url("");
    o.application_key = "app";
    o.deliver = [&h](std::function<void()> fn) { h.rt.post(std::move(fn)); };
    o.retry_delays = {std::chrono::milliseconds(5), std::chrono::milliseconds(5), std::chrono::milliseconds(5)};
    auto client = std::make_shared<cloud::http_cloud_client>(o);
    auto services = std::make_shared<cloud::cloud_services>();
    services->client = client;
    auto connector = std::make_shared<mc_app42>(services);
    h.stage().add_child(connector);

    mc_app42::match_write w;
    w.doc = cloud_test::new_match("bo");
    connector->store_match(w);
    for (int frame = 0; frame < 100 && connector->writes().kept == 0; ++frame) {
        ASSERT_TRUE(client->wait_idle(std::chrono::seconds(20)));
        h.rt.step();
    }
    EXPECT_EQ(connector->writes().kept, 1);
    EXPECT_EQ(inserts.load(), static_cast<int>(1 + o.retry_delays.size()));
    EXPECT_NE(GlobalObjects::datos.get_text(mc_app42_keys::cloud_outbox), "") << "the write waits for a later load";
    connector->remove_from_parent();
    service.stop();
}

}  // namespace
