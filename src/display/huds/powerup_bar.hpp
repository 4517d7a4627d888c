#pragma once
// What the level HUD asks of its power-up bar. The bar itself (`hud_single_powerups`) implements
// this; until it exists, `powerup_bar_standin` takes its place and only counts the calls.
#include "engine/display/node.hpp"

class powerup_bar : public engine::node {
public:
    // Buttons parked below the screen, help hidden: at every level set-up.
    virtual void reset() = 0;
    // Buttons slide in, with the help and the gating of the first levels: at the start of play.
    virtual void init() = 0;
    // Help hidden: at the level end.
    virtual void help_off() = 0;
};

class powerup_bar_standin : public powerup_bar {
public:
    void reset() override { ++resets; }
    void init() override { ++inits; }
    void help_off() override { ++helps_off; }
    int resets = 0, inits = 0, helps_off = 0;
};
