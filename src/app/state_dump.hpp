#pragma once
// The final state of a run as one JSON object, for scripted checks of headless runs.
#include <string>
#include <vector>

#include "engine/bag.hpp"

struct state_summary {
    int design_width = 0, design_height = 0;
    unsigned stage_color = 0;
    std::vector<std::string> visible_modules;
    // Whether the loop runs: false while the game is deactivated (sent away).
    bool running = true;
    // What a played level reports (--play): shown as "play" when not empty.
    engine::record play;
};

// Every bag key with a plain value (numbers, booleans, texts and lists or records of them).
std::string dump_state(const state_summary& s, const engine::bag& datos);
