#pragma once
// One spark of a level button's burst: a tinted ball that flies out along a random direction and
// fades, then takes itself off the display list.
#include <memory>

#include "display/mc_image.hpp"

class mc_particula3 : public engine::node {
public:
    mc_particula3();
    void start();

    std::shared_ptr<mc_image> picture;
};
