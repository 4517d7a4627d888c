#pragma once
// A particle effect: a packaged emitter configuration ("particles/<name>.json" in the install
// folder) with its particle picture, on the frame clock from its first time on the stage, and
// emitting for its fixed time at every `init`. Particles already out live out their lifetime.
#include <memory>
#include <string>

#include "engine/display/node.hpp"
#include "engine/particles/particle_emitter.hpp"

class mc_effect : public engine::node {
public:
    // Starts the emission for the effect's time; before the effect is on the stage it does nothing.
    void init();

    float emit_seconds() const { return seconds_; }
    // The engine emitter, once the effect has joined the stage.
    std::shared_ptr<engine::particle_emitter> emitter;

protected:
    mc_effect(float x, float y, std::string settings, std::string picture, float seconds);
    void on_added_to_stage() override;

private:
    float x_, y_;
    std::string settings_, picture_;
    float seconds_;
};
