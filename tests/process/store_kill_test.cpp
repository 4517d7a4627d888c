// The real executable, killed inside the saves of one player action: at every write that reaches
// its store's file or journal (a preloaded library counts them and kills the process before the
// chosen one), then started again. Each restart must find the action whole or not at all, with
// the coins adding up, whichever write the kill came before.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "display/alertas/alert_game_status_ids.hpp"
#include "display/huds/hud_prize_ids.hpp"
#include "display/huds/hud_single_powerups_ids.hpp"
#include "engine/bag.hpp"
#include "engine/store/kv_store.hpp"
#include "managers/level_tables_keys.hpp"
#include "managers/manager_coins_ids.hpp"
#include "managers/manager_shared.hpp"
#include "managers/manager_shared_keys.hpp"
#include "process/killed_runs.hpp"
#include "support/temp_dir.hpp"

namespace {

namespace fs = std::filesystem;

using test_support::fault_env;
using test_support::run_game;
using outcome = test_support::run_end;

struct action {
    const char* name;
    std::vector<std::string> args;  // besides --headless and --data-dir
    const char* script;             // written to a file and given with --script; "" for none
    std::vector<std::string> keys;  // what the action changes, all of it or none
};

// A player with 5000 coins and every other key at its first-run value.
void write_player(const std::string& folder) {
    engine::kv_store::entries e = {{manager_shared_keys::marker, manager_shared_keys::marker_value}};
    for (const auto& k : manager_shared_keys::all())
        e.emplace_back(k.name, k.name == manager_coins_keys::coins ? engine::value(5000) : k.first_run);
    ASSERT_TRUE(manager_shared::open_store(folder, 0)->write(e));
}

using tuple = std::vector<std::string>;

// The action's keys as a restarted game loads them into its data bag.
tuple loaded(const action& a, const std::string& folder, const std::string& scratch) {
    const outcome o = run_game({"--headless", "--seed", "7", "--dump-state", "--data-dir", folder}, {}, scratch);
    EXPECT_EQ(o.status, 0) << o.err;
    tuple t;
    const auto dump = nlohmann::json::parse(o.out, nullptr, false);
    if (dump.is_discarded()) {
        ADD_FAILURE() << "no state dump: " << o.err;
        return t;
    }
    for (const auto& k : a.keys) t.push_back(dump["datos"][k].dump());
    return t;
}

std::string show(const action& a, const tuple& t) {
    std::string s;
    for (std::size_t i = 0; i < t.size(); ++i) s += a.keys[i] + "=" + t[i] + " ";
    return s;
}

void PrintTo(const action& a, std::ostream* os) {
    *os << a.name;
}

struct kill_inside_a_save : ::testing::TestWithParam<action> {};

TEST_P(kill_inside_a_save, EveryRestartFindsTheActionWholeOrNotAtAll) {
    const action& a = GetParam();
    test_support::temp_dir work;
    const std::string pristine = work.file("pristine"), scratch = work.file("scratch");
    fs::create_directories(scratch);
    write_player(pristine);
    std::vector<std::string> args = {"--headless", "--seed", "7"};
    args.insert(args.end(), a.args.begin(), a.args.end());
    if (*a.script) {
        std::ofstream(work.file("action.script")) << a.script;
        args.insert(args.end(), {"--script", work.file("action.script")});
    }
    auto fresh_folder = [&](const std::string& name) {
        const std::string folder = work.file(name);
        fs::remove_all(folder);
        fs::create_directories(folder);
        fs::copy_file(manager_shared::store_file(pristine), manager_shared::store_file(folder));
        return folder;
    };
    auto with_folder = [&](const std::string& folder) {
        auto v = args;
        v.insert(v.end(), {"--data-dir", folder});
        return v;
    };

    const tuple before = loaded(a, fresh_folder("before"), scratch);
    // The whole action once, counting the writes it makes.
    const std::string whole = fresh_folder("whole");
    const outcome done =
        run_game(with_folder(whole), fault_env(manager_shared::store_file(whole), 0, work.file("count")), scratch);
    ASSERT_EQ(done.status, 0) << done.err;
    const long writes = std::stol(test_support::slurp(work.file("count")));
    const tuple after = loaded(a, whole, scratch);
    ASSERT_NE(before, after) << "the action changed nothing: " << show(a, after);
    ASSERT_GT(writes, 2);

    // Every write under the normal build; every third under the sanitizers, which run slower.
#ifdef WENDRAKE_SANITIZED
    const long stride = 3;
#else
    const long stride = 1;
#endif
    int as_before = 0, as_after = 0;
    for (long n = 1; n <= writes; n += stride) {
        SCOPED_TRACE("killed before write " + std::to_string(n) + " of " + std::to_string(writes));
        const std::string folder = fresh_folder("killed");
        const std::string store = manager_shared::store_file(folder);
        const outcome o = run_game(with_folder(folder), fault_env(store, n, work.file("count")), scratch);
        ASSERT_TRUE(o.killed) << "exit " << o.status << ": " << o.err;
        const tuple now = loaded(a, folder, scratch);
        const bool whole_action = now == after, none = now == before;
        EXPECT_TRUE(whole_action || none)
            << "half an action: " << show(a, now) << "\nbefore: " << show(a, before) << "\nafter:  " << show(a, after);
        as_before += none;
        as_after += whole_action;
    }
    // A kill before the last write of a commit leaves its journal, which the restart rolls back.
    EXPECT_GT(as_before, 0);
    std::printf("%s: %ld writes, %d kills found nothing of the action, %d all of it\n", a.name, writes, as_before,
                as_after);
}

// The daily prize from the map's BONUS button: Play, then a tap on eight cells of the card,
// which ends the game, pays and saves.
constexpr const char* daily_prize =
    "wait 90\nopen open_levels\nwait 330\ntap 60 250\nwait 80\ntap 327 721\nwait 60\n"
    "tap 102 365\nwait 10\ntap 252 365\nwait 10\ntap 402 365\nwait 10\ntap 552 365\nwait 10\n"
    "tap 102 515\nwait 10\ntap 252 515\nwait 10\ntap 402 515\nwait 10\ntap 552 515\nwait 60\n";

INSTANTIATE_TEST_SUITE_P(
    actions, kill_inside_a_save,
    ::testing::Values(action{"path",
                             {},
                             "wait 120\nopen check_coins_unlock_path_2\nwait 5\n",
                             {manager_coins_keys::coins, manager_coins_keys::path_locked_2}},
                      action{"timed_mode",
                             {},
                             "wait 120\nopen check_coins_unlock_timemode\nwait 5\n",
                             {manager_coins_keys::coins, manager_coins_keys::timemode_locked}},
                      action{"powerup_pack",
                             {"--play", "1:1"},
                             "wait 200\nopen bot_get_power_1\nwait 5\n",
                             {manager_coins_keys::coins, engine::key(hud_single_powerups_keys::powerup_, 1)}},
                      action{"won_level",
                             {"--play", "1:1", "--robot", "--seed", "7"},
                             "",
                             {manager_coins_keys::coins, level_tables_keys::of(1, level_tables_keys::_words_, 1),
                              level_tables_keys::of(1, level_tables_keys::_score_, 1),
                              engine::key(alert_game_status_keys::current_pos_path_, 1)}},
                      action{"daily_prize",
                             {},
                             daily_prize,
                             {manager_coins_keys::coins, hud_prize_keys::bonus_day, hud_prize_keys::play_for_bonus,
                              engine::key(hud_single_powerups_keys::powerup_, 1),
                              engine::key(hud_single_powerups_keys::powerup_, 2),
                              engine::key(hud_single_powerups_keys::powerup_, 3)}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
