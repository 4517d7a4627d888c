// The desktop's link opener hands the address to the system opener as one argument, with no shell
// between them. A stand-in "xdg-open" on the PATH writes down what it was given.
#include "engine_sdl/sdl_url_opener.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "support/scratch_folder.hpp"

namespace {

struct path_override {
    std::string old_path = std::getenv("PATH") ? std::getenv("PATH") : "";
    explicit path_override(const std::string& dir) { setenv("PATH", (dir + ":" + old_path).c_str(), 1); }
    ~path_override() { setenv("PATH", old_path.c_str(), 1); }
};

// The system opener returns before the program it starts has run, so the stand-in reports through
// a named pipe: reading it blocks until each report has been written, and nothing sleeps.
TEST(sdl_url_opener, TheAddressReachesTheSystemOpenerAsOneArgumentUntouched) {
    test_support::scratch_folder dir;
    const std::string opener = dir.file("xdg-open"), pipe = dir.file("opened");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    {
        std::ofstream script(opener);
        script << "#!/bin/sh\nprintf '%s|%s\\n' \"$#\" \"$1\" > \"" << pipe << "\"\n";
    }
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    path_override path(dir.dir());

    const std::string url = "https://wendrake.example/contact?a=1&b=2;c=$HOME$(touch " + dir.file("pwned") + ")";
    engine_sdl::sdl_url_opener links;
    links.open_url("https://wendrake.example/\nsecond");  // cannot be one argument: dropped
    links.open_url(url);
    links.open_url("market://details?id=com.wendrake.game");
    std::vector<std::string> reports;
    while (reports.size() < 2) {
        std::ifstream in(pipe);  // blocks until a stand-in opens the pipe
        for (std::string line; std::getline(in, line);) reports.push_back(line);
    }
    links.wait_idle();
    std::sort(reports.begin(), reports.end());  // two stand-ins may run side by side
    EXPECT_EQ(reports, (std::vector<std::string>{"1|" + url, "1|market://details?id=com.wendrake.game"}));
    EXPECT_FALSE(dir.exists("pwned"));
}

TEST(sdl_url_opener, ALinkThatCannotOpenFailsSilently) {
    test_support::scratch_folder dir;  // an empty PATH entry first, and no opener anywhere in it
    const std::string old = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", dir.dir().c_str(), 1);
    {
        engine_sdl::sdl_url_opener links;
        links.open_url("https://wendrake.example/");
        links.wait_idle();
    }
    setenv("PATH", old.c_str(), 1);
    SUCCEED();
}

}  // namespace
