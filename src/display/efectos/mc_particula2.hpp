#pragma once
// One particle of a pop burst: flies once, like the pick burst's, then lets go of its picture.
#include <memory>

#include "display/mc_image.hpp"
#include "engine/display/node.hpp"

class mc_particula2 : public engine::node {
public:
    mc_particula2(float x, float y);

    void init();

    std::shared_ptr<mc_image> picture;
};
