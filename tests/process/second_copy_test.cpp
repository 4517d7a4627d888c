// Two copies of the game on one data folder would each write over the other's progress: the
// second stops at its start with a message that names the folder, and starts once the first is
// gone.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "engine/store/folder_lock.hpp"
#include "process/game_process.hpp"
#include "support/temp_dir.hpp"

namespace {

// Whether some process holds a lock on the file, as the kernel lists them.
bool locked(const std::string& file) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) return false;
    std::ifstream locks("/proc/locks");
    const std::string inode = ":" + std::to_string(st.st_ino) + " ";
    for (std::string line; std::getline(locks, line);)
        if (line.find("FLOCK") != std::string::npos && line.find(inode) != std::string::npos) return true;
    return false;
}

using test_support::slurp;

pid_t spawn(const std::vector<std::string>& args, const std::string& err_file) {
    return test_support::spawn_game(args, {}, "/dev/null", err_file);
}

int wait_status(pid_t child) {
    return test_support::wait_game(child).status;
}

TEST(second_copy, StopsAtItsStartNamingTheFolderWhileTheFirstRuns) {
    test_support::temp_dir work;
    const std::string folder = work.file("data");
    const pid_t first = spawn({"--headless", "--frames", "100000000", "--data-dir", folder}, work.file("first.err"));
    const std::string lock = folder + "/" + engine::folder_lock::file_name;
    for (int i = 0; i < 600 && !locked(lock); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_TRUE(locked(lock)) << "the first copy never took its folder: " << slurp(work.file("first.err"));

    const int second =
        wait_status(spawn({"--headless", "--frames", "5", "--data-dir", folder}, work.file("second.err")));
    const std::string err = slurp(work.file("second.err"));
    EXPECT_EQ(second, 1);
    EXPECT_NE(err.find("'" + folder + "'"), std::string::npos) << err;
    EXPECT_NE(err.find("another copy"), std::string::npos) << err;

    ::kill(first, SIGKILL);
    wait_status(first);
    EXPECT_EQ(wait_status(spawn({"--headless", "--frames", "5", "--data-dir", folder}, work.file("third.err"))), 0)
        << slurp(work.file("third.err"));
}

}  // namespace
