#pragma once
// Not built yet: shows a card with its name.
#include "utils/placeholder_module.hpp"

class zamp_achieve : public placeholder_module {
public:
    zamp_achieve() : placeholder_module("zamp_achieve") {}
    // Hides the overlay; harmless when it is hidden already.
    void close_achieve() { set_visible(false); }
};
