// A won challenge turn, the real executable killed inside its saves: at every write that reaches
// the player's local store (a preloaded library counts them and kills the process before the
// chosen one). The cloud store is another file, which the kill does not touch, so a kill after
// the store took the end write leaves a device that never noted so. The next run of the same
// player (another turn, as a player would play it) must then find the match ended once, its
// loser told once and the win counted once, whichever came first at that sign-in: the match
// list or the resend of the waiting write.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cloud/answer_queue.hpp"
#include "cloud/cloud_forms.hpp"
#include "cloud/embedded_cloud_client.hpp"
#include "cloud/sqlite_cloud_store.hpp"
#include "managers/manager_shared.hpp"
#include "process/game_process.hpp"
#include "support/temp_dir.hpp"

namespace {

namespace fs = std::filesystem;
using test_support::slurp;

constexpr const char* ann = "ann-waiting-creator-key";
constexpr const char* beaten = "Player has beaten you.";

struct run_end {
    bool killed = false;
    int status = -1;
    std::string out, err;
};

run_end run_game(const std::vector<std::string>& args, const std::map<std::string, std::string>& env,
                 const std::string& scratch) {
    const std::string out = scratch + "/stdout", err = scratch + "/stderr";
    const auto end = test_support::wait_game(test_support::spawn_game(args, env, out, err));
    return {end.killed, end.status, slurp(out), slurp(err)};
}

std::map<std::string, std::string> fault_env(const std::string& store, long at, const std::string& count_file) {
    std::string asan = std::getenv("ASAN_OPTIONS") ? std::getenv("ASAN_OPTIONS") : "";
    return {{"LD_PRELOAD", WENDRAKE_FAULTS},
            {"ASAN_OPTIONS", asan + (asan.empty() ? "" : ":") + "verify_asan_link_order=0"},
            {"WENDRAKE_FAULT_FILE", store},
            {"WENDRAKE_FAULT_AT", std::to_string(at)},
            {"WENDRAKE_FAULT_COUNT", count_file}};
}

// A cloud store file that holds Ann's waiting match with no word found: whoever claims it and
// finds a word wins it.
void write_cloud(const std::string& file) {
    cloud::answer_queue queue;
    cloud::embedded_cloud_client client({file, queue.poster(), std::chrono::milliseconds(20), {}});
    client.set_user(ann);
    auto r = cloud_test::await(queue, [&](cloud::result_handler h) {
        client.insert(cloud::database_name, cloud::matches_collection, cloud_test::new_match(ann, "", 0, {60, 3}), h);
    });
    ASSERT_TRUE(r.ok) << r.error.message;
}

std::vector<std::string> pushes_to(const std::string& cloud_file, const std::string& user) {
    cloud::sqlite_cloud_store store({cloud_file, {}, true});
    std::vector<std::string> out;
    for (const auto& m : store.pushes_after(user, 0)) out.push_back(m.text);
    return out;
}

// Ann's match as the store holds it.
nlohmann::json anns_match(const std::string& cloud_file) {
    cloud::sqlite_cloud_store store({cloud_file, {}, true});
    for (const auto& d : store.all_matches())
        if (d.body.value("player_1_id", std::string()) == ann) return d.body;
    return {};
}

TEST(won_turn_killed, EveryKillPointLeavesTheWinCountedOnceAndTheLoserToldOnce) {
    test_support::temp_dir work;
    const std::string scratch = work.file("scratch"), pristine = work.file("pristine.sqlite");
    fs::create_directories(scratch);
    write_cloud(pristine);
    const std::string settings = std::string(WENDRAKE_SOURCE_DIR) + "/tests/support/online.settings.json";
    auto turn = [&](const std::string& folder, const std::string& cloud_file) {
        return std::vector<std::string>{"--headless", "--robot",    "--dump-state", "--play-turn", "60:3",
                                        "--seed",     "7",          "--data-dir",   folder,        "--cloud",
                                        cloud_file,   "--settings", settings};
    };
    auto fresh = [&](const std::string& name) {
        const std::string folder = work.file(name), cloud_file = work.file(name + ".cloud.sqlite");
        fs::remove_all(folder);
        fs::create_directories(folder);
        fs::remove(cloud_file);
        fs::copy_file(pristine, cloud_file);
        return std::pair{folder, cloud_file};
    };
    auto store_of = [](const std::string& folder) { return manager_shared::store_file(folder); };

    // The whole turn once, counting its writes: it claims Ann's match and wins it.
    const auto [whole, whole_cloud] = fresh("whole");
    const run_end done = run_game(turn(whole, whole_cloud), fault_env(store_of(whole), 0, work.file("count")), scratch);
    ASSERT_EQ(done.status, 0) << done.err;
    const long writes = std::stol(slurp(work.file("count")));
    ASSERT_GT(writes, 2) << "the store file is not where the test watches";
    const auto won = nlohmann::json::parse(done.out, nullptr, false);
    ASSERT_FALSE(won.is_discarded()) << done.err;
    ASSERT_EQ(won["datos"]["challenge_won"], 1) << "the turn was not won";
    ASSERT_TRUE(anns_match(whole_cloud).value("isMatchEnded", false));

#ifdef WENDRAKE_SANITIZED
    const long stride = 3;
#else
    const long stride = 1;
#endif
    int ended_before_restart = 0;
    for (long n = 1; n <= writes; n += stride) {
        SCOPED_TRACE("killed before write " + std::to_string(n) + " of " + std::to_string(writes));
        const auto [folder, cloud_file] = fresh("killed");
        const run_end killed =
            run_game(turn(folder, cloud_file), fault_env(store_of(folder), n, work.file("count")), scratch);
        ASSERT_TRUE(killed.killed) << "exit " << killed.status << ": " << killed.err;
        ended_before_restart += anns_match(cloud_file).value("isMatchEnded", false);

        // The next run of the same player: it signs in, lists and resends, then plays a turn.
        const run_end next = run_game(turn(folder, cloud_file), {}, scratch);
        ASSERT_EQ(next.status, 0) << next.err;
        const auto dump = nlohmann::json::parse(next.out, nullptr, false);
        ASSERT_FALSE(dump.is_discarded()) << next.err;
        const std::string me = dump["datos"]["key"].get<std::string>();
        const nlohmann::json match = anns_match(cloud_file);
        const bool ended = match.value("isMatchEnded", false);
        const bool mine = ended && match.value("Ganador", std::string()) == me;
        const auto told = pushes_to(cloud_file, ann);
        EXPECT_EQ(std::count(told.begin(), told.end(), beaten), ended ? 1 : 0) << "pushes to the loser";
        EXPECT_EQ(told.size(), ended ? 1u : 0u);
        EXPECT_EQ(dump["datos"]["challenge_won"], mine ? 1 : 0) << "the wins counted";
        EXPECT_EQ(dump["datos"]["cloud_outbox"], "") << "a write still waits";
        if (ended) {
            EXPECT_TRUE(mine) << match.dump();
        }
    }
    // Some kills came after the store had taken the end write: the case this test is for.
    EXPECT_GT(ended_before_restart, 0);
    std::printf("a won turn: %ld writes, %d kills after the store had the ended match\n", writes, ended_before_restart);
}

}  // namespace
