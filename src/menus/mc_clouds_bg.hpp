#pragma once
// A cloud of the map's sky: drifts left at its own speed and comes back in from the right.
#include <memory>

#include "display/mc_image.hpp"

class mc_clouds_bg : public engine::node {
public:
    // The x given is replaced by a random one across the screen.
    mc_clouds_bg(float x, float y);
    // One frame of drift.
    void move();

    float speed = 0;
    std::shared_ptr<mc_image> clouds_bg;

private:
    float sw_ = 0;
};
