#pragma once
// The real executable run to its end, and the variables that have the faults library (preloaded)
// kill it before the chosen write to a store: the tests of kills inside saves share them.
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "process/game_process.hpp"

namespace test_support {

struct run_end {
    bool killed = false;
    int status = -1;  // the exit status when not killed
    std::string out, err;
};

// Runs the game to its end with `args` and these variables set.
inline run_end run_game(const std::vector<std::string>& args, const std::map<std::string, std::string>& env,
                        const std::string& scratch) {
    const std::string out = scratch + "/stdout", err = scratch + "/stderr";
    const auto end = wait_game(spawn_game(args, env, out, err));
    return {end.killed, end.status, slurp(out), slurp(err)};
}

// What the faults library needs beside the variables of one run: kill before write `at` (0: only
// count) to `store` or its journal, counting into `count_file`. The sanitizers accept being
// preceded by it.
inline std::map<std::string, std::string> fault_env(const std::string& store, long at, const std::string& count_file) {
    std::string asan = std::getenv("ASAN_OPTIONS") ? std::getenv("ASAN_OPTIONS") : "";
    return {{"LD_PRELOAD", WENDRAKE_FAULTS},
            {"ASAN_OPTIONS", asan + (asan.empty() ? "" : ":") + "verify_asan_link_order=0"},
            {"WENDRAKE_FAULT_FILE", store},
            {"WENDRAKE_FAULT_AT", std::to_string(at)},
            {"WENDRAKE_FAULT_COUNT", count_file}};
}

}  // namespace test_support
