#pragma once
// Opens a single-player level as the home screen's mode chooser and the level map's button do:
// the mode, the board, the path and level, whether the level still pays coins, then "open_game".
#include <memory>
#include <string>

#include "app_stage_wendrake.hpp"

// mode: "relax" or "timed".
void play_level(int path, int level, const std::string& mode);

// The stage object's module of that class, or null.
template <class T>
std::shared_ptr<T> find_module(const app_stage_wendrake& app) {
    for (const auto& m : app.modules())
        if (auto t = std::dynamic_pointer_cast<T>(m)) return t;
    return nullptr;
}
