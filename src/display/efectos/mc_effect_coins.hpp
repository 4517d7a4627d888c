#pragma once
// A short burst of coin sparkles: `init` emits for 0.15 s; between bursts the emitter is idle.
#include <memory>

#include "engine/display/node.hpp"
#include "engine/particles/particle_emitter.hpp"

class mc_effect_coins : public engine::node {
public:
    static constexpr float burst_seconds = 0.15f;
    // The packaged settings, below the install folder.
    static constexpr const char* settings_path = "particles/effect_coins.json";

    mc_effect_coins(float x, float y);
    void init();

    std::shared_ptr<engine::particle_emitter> emitter;

protected:
    void on_added_to_stage() override;
};
