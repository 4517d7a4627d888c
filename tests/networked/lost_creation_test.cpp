// A device whose request to create its cloud user gets no answer, however often it is sent again,
// still owns that user: the secret it sent was kept in its local store before the request left,
// so a later run signs in as that user, whether the service made it or never heard of it. The
// social switch, which makes a user too, keeps its secret the same way.
#include <gtest/gtest.h>
#include <httplib.h>

#include <memory>
#include <mutex>
#include <set>
#include <string>

#include "app/store_secret_keeper.hpp"
#include "cloud/http_cloud_client.hpp"
#include "cloud/secret_keeper.hpp"
#include "cloud/service_protocol.hpp"
#include "cloud_forms.hpp"
#include "engine/store/kv_store.hpp"
#include "pg_connection.hpp"
#include "service_harness.hpp"
#include "session_tokens.hpp"
#include "support/loopback_http.hpp"
#include "support/temp_dir.hpp"

namespace {

namespace proto = cloud::service_protocol;
using cloud_test::await;

// Between the device and the service: every request that makes a user (a creation, or the
// social switch when `lost_path` names it) has its answer lost on the way back, as a gateway
// that gives up after the service did the work; with `reaches_service` false the request is lost
// on its way there instead. Every other request passes.
class losing_gateway {
public:
    losing_gateway(const std::string& service, const char* lost_path, bool reaches_service) : service_(service) {
        for (const char* path : {proto::call_path, proto::session_path, proto::switch_path})
            gateway_.server.Post(path, [this, path, lost_path, reaches_service](const httplib::Request& req,
                                                                                httplib::Response& res) {
                const auto body = nlohmann::json::parse(req.body, nullptr, false);
                const bool lost =
                    body.is_object() && std::string(path) == lost_path &&
                    (path != std::string(proto::call_path) || body.value(proto::op_field, std::string()) ==
                                                                  cloud::operation_name(cloud::operation::create_user));
                if (lost) {
                    const auto& args = body.contains(proto::args_field) ? body[proto::args_field] : body;
                    std::lock_guard lock(mutex_);
                    ++lost_;
                    secrets_sent_.insert(args.value(proto::secret_field, std::string()));
                }
                if (!lost || reaches_service) {
                    httplib::Client to(service_);
                    httplib::Headers h;
                    for (const char* name :
                         {proto::application_key_header, proto::authorization_header, proto::idempotency_key_header})
                        if (req.has_header(name)) h.emplace(name, req.get_header_value(name));
                    auto answer = to.Post(path, h, req.body, "application/json");
                    if (!lost && answer) {
                        res.status = answer->status;
                        res.set_content(answer->body, "application/json");
                        return;
                    }
                }
                res.status = 502;
            });
        started_ = gateway_.start();
    }
    bool started() const { return started_; }
    std::string address() const { return gateway_.url(""); }
    int lost() {
        std::lock_guard lock(mutex_);
        return lost_;
    }
    std::set<std::string> secrets_sent() {
        std::lock_guard lock(mutex_);
        return secrets_sent_;
    }

private:
    std::string service_;
    test_support::loopback_http gateway_;
    std::mutex mutex_;
    int lost_ = 0;
    std::set<std::string> secrets_sent_;
    bool started_ = false;
};

// One run of the game on a device: its local store in `store_file`, the users' secrets in it.
struct device_run {
    device_run(const std::string& store_file, const std::string& address, const std::string& application_key)
        : store(engine::kv_store::open(store_file, 0)), secrets(std::make_shared<store_secret_keeper>()) {
        secrets->attach(store);
        cloud::http_cloud_client::options o;
        o.address = address;
        o.application_key = application_key;
        o.secrets = secrets;
        o.deliver = queue.poster();
        o.retry_delays = {std::chrono::milliseconds(10), std::chrono::milliseconds(20), std::chrono::milliseconds(40)};
        o.request_timeout = std::chrono::milliseconds(5000);
        client = std::make_unique<cloud::http_cloud_client>(o);
        client->set_user("ann");
    }
    std::string kept_secret(const std::string& user = "ann") {
        const engine::value v = store->get(cloud::secret_store_key(user));
        return v.is_text() ? v.as_text() : std::string();
    }

    std::shared_ptr<engine::kv_store> store;
    std::shared_ptr<store_secret_keeper> secrets;
    cloud::answer_queue queue;
    std::unique_ptr<cloud::http_cloud_client> client;
};

TEST(lost_creation, TheDeviceKeepsTheSecretItSentAndALaterRunSignsInWithIt) {
    const struct {
        const char* what;
        bool reaches_service;
        const char* next_creation;  // what the next run's creation of the same user gets
    } cases[] = {
        {"the answers lost after the service made the user", true, "conflict"},
        {"the requests lost before the service", false, "success"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        test_support::temp_dir dir;
        server_test::local_service svc;
        const std::string app_key = svc.settings().application_key;
        losing_gateway gateway(svc.address(), proto::call_path, k.reaches_service);
        ASSERT_TRUE(gateway.started());
        cloud_service::pg_connection db(svc.database_url());
        const std::string store_file = dir.file("player.sqlite");
        std::string sent;
        {
            device_run first(store_file, gateway.address(), app_key);
            auto made =
                await(first.queue, [&](auto h) { first.client->create_user("ann", "pw", "ann@mail.example", h); });
            EXPECT_EQ(made.kind(), cloud::failure_kind::unavailable) << cloud_test::kind_name(made);
            EXPECT_EQ(gateway.lost(), 4) << "the first try and every retry";
            ASSERT_EQ(gateway.secrets_sent().size(), 1u) << "every try sends the same secret";
            sent = *gateway.secrets_sent().begin();
            EXPECT_EQ(first.kept_secret(), sent);
            EXPECT_EQ(db.exec("SELECT 1 FROM users WHERE name = 'ann'").size(), k.reaches_service ? 1 : 0);
        }

        // The next run reaches the service; its creation of the same user, as the game asks for
        // at every sign-in, sends the same secret, and the user is usable.
        device_run later(store_file, svc.address(), app_key);
        ASSERT_EQ(later.kept_secret(), sent);
        auto again = await(later.queue, [&](auto h) { later.client->create_user("ann", "pw", "ann@mail.example", h); });
        EXPECT_STREQ(cloud_test::kind_name(again), k.next_creation) << again.error.message;
        EXPECT_EQ(later.kept_secret(), sent);
        auto hashes = db.exec("SELECT secret_hash FROM users WHERE name = 'ann'");
        ASSERT_EQ(hashes.size(), 1);
        EXPECT_EQ(hashes.text(0, 0), cloud_service::sha256_hex(sent));
        auto doc = await(later.queue, [&](auto h) {
            later.client->insert(cloud::database_name, cloud::players_collection,
                                 {{cloud::player_fields::key, "ann"},
                                  {cloud::player_fields::nombre, "Ann"},
                                  {cloud::player_fields::foto, ""}},
                                 h);
        });
        EXPECT_TRUE(doc.ok) << "signed in as ann: " << doc.error.message;
    }
}

TEST(lost_creation, ASocialSwitchWhoseAnswersAreLostIsProvenLaterByTheSecretItSent) {
    test_support::temp_dir dir;
    server_test::local_service svc;
    const std::string app_key = svc.settings().application_key;
    losing_gateway gateway(svc.address(), proto::switch_path, true);
    ASSERT_TRUE(gateway.started());
    cloud_service::pg_connection db(svc.database_url());
    const std::string store_file = dir.file("player.sqlite");
    std::string sent;
    {
        device_run first(store_file, gateway.address(), app_key);
        ASSERT_TRUE(
            await(first.queue, [&](auto h) { first.client->create_user("ann", "pw", "ann@mail.example", h); }).ok);
        auto moved = await(first.queue, [&](auto h) { first.client->switch_user("fb_1001", h); });
        EXPECT_EQ(moved.kind(), cloud::failure_kind::unavailable) << cloud_test::kind_name(moved);
        EXPECT_EQ(gateway.lost(), 4) << "the first try and every retry";
        ASSERT_EQ(gateway.secrets_sent().size(), 1u) << "every try sends the same secret";
        sent = *gateway.secrets_sent().begin();
        EXPECT_EQ(first.kept_secret("fb_1001"), sent);
        EXPECT_EQ(db.exec("SELECT 1 FROM users WHERE name = 'fb_1001'").size(), 1) << "the service made the new user";
    }

    // The player logs in again in a later run: the switch is asked for once more, proven by
    // the kept secret, and the device acts as the social id from then on.
    device_run later(store_file, svc.address(), app_key);
    auto again = await(later.queue, [&](auto h) { later.client->switch_user("fb_1001", h); });
    EXPECT_TRUE(again.ok) << again.error.message;
    EXPECT_EQ(later.kept_secret("fb_1001"), sent);
    later.client->set_user("fb_1001");
    auto doc = await(later.queue, [&](auto h) {
        later.client->insert(cloud::database_name, cloud::players_collection,
                             {{cloud::player_fields::key, "fb_1001"},
                              {cloud::player_fields::nombre, "Ann"},
                              {cloud::player_fields::foto, ""}},
                             h);
    });
    EXPECT_TRUE(doc.ok) << "signed in as the social id: " << doc.error.message;
}

}  // namespace
