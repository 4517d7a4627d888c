#pragma once
// The design stage is derived from the device's screen height: a fixed table of heights, each
// with a divisor for both sides and a scale for the splash picture.
struct device_row {
    double divisor = 1;
    double splash_scale = 1;
};

struct design_size {
    int width = 0, height = 0;
    double divisor = 1, splash_scale = 1;
};

device_row device_row_for_height(int screen_height);
// Width and height divided by the row's divisor, cut toward zero.
design_size design_size_for_screen(int screen_width, int screen_height);
