#pragma once
// The pop burst of a rising ball: made for one pop, 15 particles of its own, gone after 1 s
// (a delayed call on the tween clock, so a pause holds it). The empty layer stays where its
// holder keeps it.
#include <memory>
#include <vector>

#include "display/efectos/mc_particula2.hpp"
#include "engine/display/node.hpp"
#include "engine/tween/tween_engine.hpp"

class mc_ficha_burst : public engine::node {
public:
    static constexpr int particle_count = 15;

    mc_ficha_burst();

    // The arguments repeat the burst's position and are not used.
    void explotar(int x, int y);

    std::vector<std::shared_ptr<mc_particula2>> particles;
    bool done() const { return done_; }

private:
    bool done_ = false;
};
