// The desktop's link opener hands the address to the system opener as one argument, with no shell
// between them. A stand-in "xdg-open" on the PATH writes down what it was given.
#include "engine_sdl/sdl_url_opener.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "support/scratch_folder.hpp"

namespace {

// The folder first on the PATH, or alone on it.
struct path_override {
    std::string old_path = std::getenv("PATH") ? std::getenv("PATH") : "";
    explicit path_override(const std::string& dir, bool alone = false) {
        setenv("PATH", (alone ? dir : dir + ":" + old_path).c_str(), 1);
    }
    ~path_override() { setenv("PATH", old_path.c_str(), 1); }
};

// A stand-in "xdg-open" in a folder of its own. The system opener returns before the program it
// starts has run, so the stand-in reports through a named pipe: reading it blocks until each
// report has been written, and nothing sleeps. The test holds the pipe open for reading and
// writing from the start, so it never sees an end of file between two stand-ins and no report
// written in that gap is thrown away with a closing reader.
struct stand_in_opener {
    test_support::scratch_folder dir;
    std::string pipe = dir.file("opened");
    int fd = -1;

    stand_in_opener() {
        const std::string opener = dir.file("xdg-open");
        EXPECT_EQ(mkfifo(pipe.c_str(), 0600), 0);
        fd = ::open(pipe.c_str(), O_RDWR);
        EXPECT_GE(fd, 0);
        {
            std::ofstream script(opener);
            script << "#!/bin/sh\nprintf '%s|%s\\n' \"$#\" \"$1\" > \"" << pipe << "\"\n";
        }
        std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    }
    ~stand_in_opener() {
        if (fd >= 0) ::close(fd);
    }
    // What the stand-in was given for each of n links, as "argument count|first argument", sorted
    // (two stand-ins may run side by side; each report is one write, shorter than the pipe's
    // atomic size).
    std::vector<std::string> reports(std::size_t n) {
        std::vector<std::string> out;
        std::string pending;
        char buf[512];
        while (out.size() < n) {
            const ssize_t got = ::read(fd, buf, sizeof buf);
            if (got <= 0) break;
            pending.append(buf, static_cast<std::size_t>(got));
            for (std::size_t nl; (nl = pending.find('\n')) != std::string::npos; pending.erase(0, nl + 1))
                out.push_back(pending.substr(0, nl));
        }
        std::sort(out.begin(), out.end());
        return out;
    }
};

TEST(sdl_url_opener, TheAddressReachesTheSystemOpenerAsOneArgumentUntouched) {
    stand_in_opener stand_in;
    path_override path(stand_in.dir.dir());

    const std::string url =
        "https://wendrake.example/contact?a=1&b=2;c=$HOME$(touch " + stand_in.dir.file("pwned") + ")";
    engine_sdl::sdl_url_opener links;
    links.open_url("https://wendrake.example/\nsecond");  // cannot be one argument: dropped
    links.open_url(url);
    links.open_url("market://details?id=com.wendrake.game");
    const auto reports = stand_in.reports(2);
    links.wait_idle();
    EXPECT_EQ(reports, (std::vector<std::string>{"1|" + url, "1|market://details?id=com.wendrake.game"}));
    EXPECT_FALSE(stand_in.dir.exists("pwned"));
}

TEST(sdl_url_opener, ALinkThatCannotOpenFailsSilentlyAndTheNextOneStillOpens) {
    stand_in_opener stand_in;
    test_support::scratch_folder empty;  // no opener anywhere on the PATH
    engine_sdl::sdl_url_opener links;
    testing::internal::CaptureStderr();
    {
        path_override path(empty.dir(), true);
        links.open_url("https://wendrake.example/");
        links.wait_idle();  // returns: the failure neither hangs nor throws
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "nothing is said of the failure";
    // The opener's worker lives on: with an opener on the PATH the next link opens.
    path_override path(stand_in.dir.dir());
    links.open_url("https://wendrake.example/after");
    EXPECT_EQ(stand_in.reports(1), std::vector<std::string>{"1|https://wendrake.example/after"});
    links.wait_idle();
}

}  // namespace
