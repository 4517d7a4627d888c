/*
 * Shows progress by stretching a white bar over a faint track.
 */
#include "utils/ProgressBar.hpp"

#include <algorithm>

ProgressBar::ProgressBar(int width, int height) {
    const auto w = static_cast<float>(width), h = static_cast<float>(height);
    // A 300 by 20 bar gets an inset of 4, leaving 292 by 12.
    const float inset = h / 5;
    track_ = engine::make<engine::quad>(w, h, 0xFFFFFF);
    track_->set_alpha(0.2f);
    add_child(track_);
    bar_ = engine::make<engine::quad>(w - 2 * inset, h - 2 * inset, 0xFFFFFF);
    bar_->set_position(inset, inset);
    bar_->set_scale_x(0);
    add_child(bar_);
}

void ProgressBar::set_ratio(float r) {
    bar_->set_scale_x(std::clamp(r, 0.0f, 1.0f));
}
