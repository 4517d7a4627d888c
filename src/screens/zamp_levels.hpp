#pragma once
// Not built yet: shows a card with its name.
#include "utils/placeholder_module.hpp"

class zamp_levels : public placeholder_module {
public:
    zamp_levels() : placeholder_module("zamp_levels") {}
};
