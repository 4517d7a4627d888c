/*
 * Feeds screen sizes to design_size_for_screen and checks the design size and splash scale that
 * come back.
 */
#include "display/device_table.hpp"

#include <gtest/gtest.h>

TEST(DeviceTable, DesignSizeIsTheScreenCutByTheRowDivisor) {
    struct row {
        int sw, sh, dw, dh;
        double splash;
    };
    // Fractions are dropped, not rounded: 720x1280 divided by 1.1 is 654.5 by 1163.6, expected as
    // 654x1163.
    const row rows[] = {
        {1080, 1920, 675, 1200, 1}, {480, 800, 657, 1095, 1},  {720, 1280, 654, 1163, 1}, {1440, 2560, 654, 1163, 1},
        {1080, 1776, 720, 1184, 1}, {768, 1000, 768, 1000, 1}, {320, 480, 320, 480, 0.3}, {240, 320, 342, 457, 0.3},
    };
    for (auto r : rows) {
        auto d = design_size_for_screen(r.sw, r.sh);
        EXPECT_EQ(d.width, r.dw) << r.sw << "x" << r.sh;
        EXPECT_EQ(d.height, r.dh) << r.sw << "x" << r.sh;
        EXPECT_EQ(d.splash_scale, r.splash) << r.sw << "x" << r.sh;
    }
}
