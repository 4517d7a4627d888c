/*
 * Holds the ratio between 0 and 1, then measures the inner bar.
 */
#include <gtest/gtest.h>

#include "utils/ProgressBar.hpp"

TEST(ProgressBar, RatioIsClampedAndTheBarIsInsetByAFifthOfTheHeight) {
    ProgressBar bar(654, 10);
    EXPECT_FLOAT_EQ(bar.ratio(), 0.0f);
    const std::pair<float, float> rows[] = {{0.5f, 0.5f}, {1.2f, 1.0f}, {-0.5f, 0.0f}, {1.0f, 1.0f}};
    for (auto [in, out] : rows) {
        bar.set_ratio(in);
        EXPECT_FLOAT_EQ(bar.ratio(), out) << in;
    }
    // The last row left the ratio at 1, so the full width shows: 654 less 2 a side.
    auto inner = bar.children()[1]->bounds_in(&bar);
    EXPECT_FLOAT_EQ(inner.x, 2.0f);
    EXPECT_FLOAT_EQ(inner.y, 2.0f);
    EXPECT_FLOAT_EQ(inner.width, 650.0f);
    EXPECT_FLOAT_EQ(inner.height, 6.0f);
}
