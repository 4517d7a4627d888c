#pragma once
// A won challenge turn, the real executable killed inside its saves: at every write that reaches
// the player's local store (a preloaded library counts them and kills the process before the
// chosen one). The cloud store is elsewhere (another file, or the networked service), which the
// kill does not touch, so a kill after the store took the end write leaves a device that never
// noted so. The next run of the same player (another turn, as a player would play it) must then
// find the match ended once, its loser told once and the win counted once, whichever came first
// at that sign-in: the match list or the resend of the waiting write.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "managers/manager_shared.hpp"
#include "process/killed_runs.hpp"
#include "support/temp_dir.hpp"

namespace won_turn {

// Where the players meet, for one kill point at a time.
class meeting_place {
public:
    virtual ~meeting_place() = default;
    // A store (or a fresh pool in it) whose only waiting match is `creator`'s, with no word found:
    // whoever claims it and finds a word wins it. The `--cloud` value to give the game.
    virtual std::string fresh(const std::string& creator) = 0;
    // The settings the game runs with (online, and the service's application key if any).
    virtual nlohmann::json settings() const = 0;
    // `creator`'s match as the store holds it, or null.
    virtual nlohmann::json match_of(const std::string& creator) = 0;
    virtual std::vector<std::string> pushes_to(const std::string& user) = 0;
};

using test_support::fault_env;
using test_support::run_end;
using test_support::run_game;

inline constexpr const char* beaten = "Player has beaten you.";

// Every kill point of one won turn, each followed by the next run. Every `stride`-th write.
inline void every_kill_point(meeting_place& place, long stride = 1) {
    test_support::temp_dir work;
    const std::string scratch = work.file("scratch"), settings = work.file("settings.json");
    std::filesystem::create_directories(scratch);
    std::FILE* f = std::fopen(settings.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs(place.settings().dump().c_str(), f);
    std::fclose(f);
    auto turn = [&](const std::string& folder, const std::string& cloud) {
        return std::vector<std::string>{"--headless", "--robot",    "--dump-state", "--play-turn", "60:3",
                                        "--seed",     "7",          "--data-dir",   folder,        "--cloud",
                                        cloud,        "--settings", settings};
    };
    int round = 0;
    // A fresh player on a fresh pool; the creator of the waiting match is new each round too.
    auto fresh = [&](std::string& creator, std::string& cloud) {
        creator = "ann-waiting-creator-" + std::to_string(++round);
        cloud = place.fresh(creator);
        const std::string folder = work.file("player-" + std::to_string(round));
        std::filesystem::create_directories(folder);
        return folder;
    };

    // The whole turn once, counting its writes: it claims the waiting match and wins it.
    std::string creator, cloud;
    const std::string whole = fresh(creator, cloud);
    const run_end done =
        run_game(turn(whole, cloud), fault_env(manager_shared::store_file(whole), 0, work.file("count")), scratch);
    ASSERT_EQ(done.status, 0) << done.err;
    const long writes = std::stol(test_support::slurp(work.file("count")));
    ASSERT_GT(writes, 2) << "the store file is not where the test watches";
    const auto won = nlohmann::json::parse(done.out, nullptr, false);
    ASSERT_FALSE(won.is_discarded()) << done.err;
    ASSERT_EQ(won["datos"]["challenge_won"], 1) << "the turn was not won";
    ASSERT_TRUE(place.match_of(creator).value("isMatchEnded", false));
    ASSERT_EQ(place.pushes_to(creator), std::vector<std::string>{beaten});

    int ended_before_restart = 0;
    for (long n = 1; n <= writes; n += stride) {
        SCOPED_TRACE("killed before write " + std::to_string(n) + " of " + std::to_string(writes));
        const std::string folder = fresh(creator, cloud);
        const run_end killed = run_game(turn(folder, cloud),
                                        fault_env(manager_shared::store_file(folder), n, work.file("count")), scratch);
        ASSERT_TRUE(killed.killed) << "exit " << killed.status << ": " << killed.err;
        ended_before_restart += place.match_of(creator).value("isMatchEnded", false);

        // The next run of the same player: it signs in, lists and resends, then plays a turn.
        const run_end next = run_game(turn(folder, cloud), {}, scratch);
        ASSERT_EQ(next.status, 0) << next.err;
        const auto dump = nlohmann::json::parse(next.out, nullptr, false);
        ASSERT_FALSE(dump.is_discarded()) << next.err;
        const std::string me = dump["datos"]["key"].get<std::string>();
        const nlohmann::json match = place.match_of(creator);
        const bool ended = match.value("isMatchEnded", false);
        const bool mine = ended && match.value("Ganador", std::string()) == me;
        const auto told = place.pushes_to(creator);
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

}  // namespace won_turn
