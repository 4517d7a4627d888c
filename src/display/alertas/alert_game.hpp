#pragma once
// Not built yet: shows a card with its name.
#include "utils/placeholder_module.hpp"

class alert_game : public placeholder_module {
public:
    alert_game() : placeholder_module("alert_game") {}
};
