/*
 * Checks two lookups that depend on plain input alone: the design size for a screen, and the
 * command line's parsing.
 */
#include <gtest/gtest.h>

#include "utils/command_line.hpp"
#include "utils/device_table.hpp"

// One divisor serves both sides of a screen: 1080 by 1920 becomes 675 by 1200, a divisor of 1.6.
// Twice the pixels can lead to the same design, as 720 by 1280 and 1440 by 2560 both give 654 by
// 1163.
TEST(DeviceTable, DesignSizeIsTheScreenCutByTheRowDivisor) {
    struct row {
        int sw, sh, dw, dh;
        double splash;
    };
    const row rows[] = {
        {1080, 1920, 675, 1200, 1}, {480, 800, 657, 1095, 1},  {720, 1280, 654, 1163, 1},
        {1440, 2560, 654, 1163, 1}, {1080, 1776, 720, 1184, 1}, {768, 1000, 768, 1000, 1},
        {320, 480, 320, 480, 0.3},  {240, 320, 342, 457, 0.3},
    };
    for (auto r : rows) {
        auto d = design_size_for_screen(r.sw, r.sh);
        EXPECT_EQ(d.width, r.dw) << r.sw << "x" << r.sh;
        EXPECT_EQ(d.height, r.dh) << r.sw << "x" << r.sh;
        EXPECT_EQ(d.splash_scale, r.splash) << r.sw << "x" << r.sh;
    }
}

// `parse` answers with an empty string on success and a message otherwise. "2:14" splits into path
// 2 and level 14.
TEST(CommandLine, ParsesFlagsAndReportsBadOnes) {
    command_line ok;
    EXPECT_EQ(ok.parse({"--headless", "--screen", "1080x1920", "--frames", "200", "--play", "2:14", "--mode", "timed",
                        "--robot", "--seed", "9"}),
              "");
    EXPECT_TRUE(ok.headless);
    EXPECT_EQ(ok.screen_width, 1080);
    EXPECT_EQ(ok.frames.value(), 200u);
    EXPECT_EQ(ok.play_path, 2);
    EXPECT_EQ(ok.play_level, 14);
    // The last two: the robot plays a level, which neither the gallery nor a lone board has.
    const std::vector<std::vector<std::string>> bad = {
        {"--bogus"}, {"--screen", "720"}, {"--frames", "0"}, {"--frames"}, {"--play", "5:1"},
        {"--play", "1:51"}, {"--mode", "fast"}, {"--robot"}, {"--seed", "-1"},
        {"--play", "1:1", "--robot", "--gallery"}, {"--board", "DROP", "--play", "1:1", "--robot"},
    };
    for (const auto& args : bad) {
        // A new object for each list, so that no flag from an earlier one can make a bad list
        // pass.
        command_line cl;
        EXPECT_NE(cl.parse(args), "") << ::testing::PrintToString(args);
    }
}
