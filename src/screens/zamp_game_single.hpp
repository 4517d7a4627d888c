#pragma once
// Not built yet: shows a card with its name.
#include "utils/placeholder_module.hpp"

class zamp_game_single : public placeholder_module {
public:
    zamp_game_single() : placeholder_module("zamp_game_single") {}
};
