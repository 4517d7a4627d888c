#pragma once
// Not built yet: shows a card with its name.
#include "utils/placeholder_module.hpp"

class zamp_tutorial : public placeholder_module {
public:
    zamp_tutorial() : placeholder_module("zamp_tutorial") {}
};
