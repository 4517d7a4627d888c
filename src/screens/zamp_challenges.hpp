#pragma once
// Not built yet: shows a card with its name.
#include "screens/placeholder_module.hpp"

class zamp_challenges : public placeholder_module {
public:
    zamp_challenges() : placeholder_module("zamp_challenges") {}
};
