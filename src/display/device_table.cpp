/*
 * Looks up a divisor by screen height and divides both sides of the screen by it.
 */
#include "display/device_table.hpp"

#include <cmath>

namespace {
struct table_row {
    int height;
    device_row row;
};
constexpr table_row rows[] = {
    {280, {0.6, 0.3}}, {320, {0.7, 0.3}}, {400, {0.8, 0.3}}, {432, {0.9, 0.3}}, {480, {1, 0.3}},  {640, {0.6, 1}},
    {800, {0.73, 1}},  {854, {0.75, 1}},  {960, {0.8, 1}},   {976, {0.9, 1}},   {1024, {0.9, 1}}, {1280, {1.1, 1}},
    {1290, {1.3, 1}},  {1600, {1.4, 1}},  {1776, {1.5, 1}},  {1920, {1.6, 1}},  {2560, {2.2, 1}},
};
}  // namespace

device_row device_row_for_height(int screen_height) {
    for (const auto& r : rows)
        if (r.height == screen_height) return r.row;
    // Only exact heights match; any other height gets divisor 1 and splash scale 1, which keeps
    // the design size equal to the screen.
    return {};
}

design_size design_size_for_screen(int screen_width, int screen_height) {
    device_row r = device_row_for_height(screen_height);
    // The small epsilon keeps exact quotients such as 1920 / 1.6 from landing a hair below 1200.
    auto cut = [&](int v) { return static_cast<int>(std::floor(v / r.divisor + 1e-9)); };
    // A 1080 x 1920 screen has divisor 1.6 and becomes 675 x 1200.
    return {cut(screen_width), cut(screen_height), r.divisor, r.splash_scale};
}
