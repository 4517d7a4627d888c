#pragma once
// One reusable particle of the pick burst: a copy of the ball picture that flies out along the
// particle's turned x-axis and fades. A new start cuts a running flight short.
#include <functional>
#include <memory>

#include "display/mc_image.hpp"
#include "engine/display/node.hpp"

class mc_particula : public engine::node {
public:
    mc_particula(float x, float y);

    void init();

    std::shared_ptr<mc_image> picture;
};

// Draws one particle's direction, tint, size and reach, in that order, and starts its 0.8 s
// flight; `on_end` runs when the flight ends.
void start_particle_flight(engine::node& particle, mc_image& picture, std::function<void()> on_end);
