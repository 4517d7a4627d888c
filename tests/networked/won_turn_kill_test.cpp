// A won challenge turn killed at every write of its local saves, over the networked service (the
// same matrix as over an embedded file): the loser told once and the win counted once at the
// next run. Each kill point gets a new waiting match of a new creator in an emptied match pool.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cloud/answer_queue.hpp"
#include "cloud/http_cloud_client.hpp"
#include "cloud/secret_keeper.hpp"
#include "cloud_forms.hpp"
#include "pg_connection.hpp"
#include "process/won_turn_matrix.hpp"
#include "service_harness.hpp"

namespace {

class networked_service : public won_turn::meeting_place {
public:
    std::string fresh(const std::string& creator) override {
        cloud_service::pg_connection db(svc_.database_url());
        db.exec("DELETE FROM documents WHERE collection = $1", {std::string(cloud::matches_collection)});
        cloud::answer_queue queue;
        cloud::http_cloud_client::options o;
        o.address = svc_.address();
        o.application_key = svc_.settings().application_key;
        o.secrets = std::make_shared<cloud::memory_secret_keeper>();
        o.deliver = queue.poster();
        cloud::http_cloud_client client(o);
        auto made = cloud_test::await(
            queue, [&](cloud::result_handler h) { client.create_user(creator, "pw", creator + "@mail.example", h); });
        EXPECT_TRUE(made.ok) << made.error.message;
        client.set_user(creator);
        auto r = cloud_test::await(queue, [&](cloud::result_handler h) {
            client.insert(cloud::database_name, cloud::matches_collection,
                          cloud_test::new_match(creator, "", 0, {60, 3}), h);
        });
        EXPECT_TRUE(r.ok) << r.error.message;
        return svc_.address();
    }
    nlohmann::json settings() const override {
        return {{"network", {{"force_online", true}}}, {"cloud", {{"app_key", svc_.settings().application_key}}}};
    }
    nlohmann::json match_of(const std::string& creator) override {
        cloud_service::pg_connection db(svc_.database_url());
        auto rows =
            db.exec("SELECT body_text FROM documents WHERE collection = $1", {std::string(cloud::matches_collection)});
        for (int i = 0; i < rows.size(); ++i) {
            auto body = nlohmann::json::parse(rows.text(i, 0), nullptr, false);
            if (body.is_object() && body.value("player_1_id", std::string()) == creator) return body;
        }
        return {};
    }
    std::vector<std::string> pushes_to(const std::string& user) override {
        cloud_service::pg_connection db(svc_.database_url());
        auto rows = db.exec("SELECT text FROM pushes WHERE user_name = $1 ORDER BY seq", {user});
        std::vector<std::string> out;
        for (int i = 0; i < rows.size(); ++i) out.push_back(rows.text(i, 0));
        return out;
    }

private:
    server_test::local_service svc_;
};

TEST(won_turn_killed_on_the_service, EveryKillPointLeavesTheWinCountedOnceAndTheLoserToldOnce) {
    networked_service place;
#ifdef WENDRAKE_SANITIZED
    won_turn::every_kill_point(place, 6);  // the sanitizers run slower, the service's side most
#else
    won_turn::every_kill_point(place);
#endif
}

}  // namespace
