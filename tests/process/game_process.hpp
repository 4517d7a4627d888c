#pragma once
// The real executable started as a child process, its output kept in files.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace test_support {

inline std::string slurp(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Starts the game with `args`, these variables set, its stdout and stderr into the two files.
inline pid_t spawn_game(const std::vector<std::string>& args, const std::map<std::string, std::string>& env,
                        const std::string& out_file, const std::string& err_file) {
    const pid_t child = ::fork();
    if (child == 0) {
        for (const auto& [k, v] : env) ::setenv(k.c_str(), v.c_str(), 1);
        if (!std::freopen(out_file.c_str(), "w", stdout) || !std::freopen(err_file.c_str(), "w", stderr)) ::_exit(120);
        std::string exe = WENDRAKE_EXE;
        std::vector<std::string> copy = args;
        std::vector<char*> argv{exe.data()};
        for (auto& a : copy) argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execv(exe.c_str(), argv.data());
        ::_exit(121);
    }
    return child;
}

struct game_end {
    bool killed = false;  // by SIGKILL
    int status = -1;      // the exit status when it exited
};

inline game_end wait_game(pid_t child) {
    int st = 0;
    ::waitpid(child, &st, 0);
    return {WIFSIGNALED(st) && WTERMSIG(st) == SIGKILL, WIFEXITED(st) ? WEXITSTATUS(st) : -1};
}

}  // namespace test_support
