#pragma once
// Not built yet: shows a card with its name.
#include "screens/placeholder_module.hpp"

class zamp_game_multiplayer : public placeholder_module {
public:
    zamp_game_multiplayer() : placeholder_module("zamp_game_multiplayer") {}
};
