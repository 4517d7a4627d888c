// A won challenge turn killed at every write of its local saves, over an embedded cloud store
// file (a fresh file for each kill point): the loser told once and the win counted once at the
// next run. The same matrix runs over the networked service in the service tests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cloud/answer_queue.hpp"
#include "cloud/cloud_forms.hpp"
#include "cloud/embedded_cloud_client.hpp"
#include "cloud/sqlite_cloud_store.hpp"
#include "process/won_turn_matrix.hpp"
#include "support/temp_dir.hpp"

namespace {

class embedded_files : public won_turn::meeting_place {
public:
    std::string fresh(const std::string& creator) override {
        file_ = work_.file("cloud-" + std::to_string(++n_) + ".sqlite");
        cloud::answer_queue queue;
        cloud::embedded_cloud_client client({file_, queue.poster(), std::chrono::milliseconds(20), {}});
        client.set_user(creator);
        auto r = cloud_test::await(queue, [&](cloud::result_handler h) {
            client.insert(cloud::database_name, cloud::matches_collection,
                          cloud_test::new_match(creator, "", 0, {60, 3}), h);
        });
        EXPECT_TRUE(r.ok) << r.error.message;
        return file_;
    }
    nlohmann::json settings() const override { return {{"network", {{"force_online", true}}}}; }
    nlohmann::json match_of(const std::string& creator) override {
        cloud::sqlite_cloud_store store({file_, {}, true});
        for (const auto& d : store.all_matches())
            if (d.body.value("player_1_id", std::string()) == creator) return d.body;
        return {};
    }
    std::vector<std::string> pushes_to(const std::string& user) override {
        cloud::sqlite_cloud_store store({file_, {}, true});
        std::vector<std::string> out;
        for (const auto& m : store.pushes_after(user, 0)) out.push_back(m.text);
        return out;
    }

private:
    test_support::temp_dir work_;
    std::string file_;
    int n_ = 0;
};

TEST(won_turn_killed, EveryKillPointLeavesTheWinCountedOnceAndTheLoserToldOnce) {
    embedded_files place;
#ifdef WENDRAKE_SANITIZED
    won_turn::every_kill_point(place, 3);  // the sanitizers run slower
#else
    won_turn::every_kill_point(place);
#endif
}

}  // namespace
