#pragma once
// The loading bar: a faint track and a bar inset by a fifth of the height, whose horizontal scale
// is the progress.
#include <memory>

#include "engine/display/image.hpp"

class ProgressBar : public engine::node {
public:
    ProgressBar(int width, int height);
    float ratio() const { return bar_->scale_x(); }
    // Clamped to 0 .. 1.
    void set_ratio(float r);

private:
    std::shared_ptr<engine::quad> track_, bar_;
};
