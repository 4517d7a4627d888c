#pragma once
// Not built yet: shows a card with its name.
#include "utils/placeholder_module.hpp"

class zamp_settings : public placeholder_module {
public:
    zamp_settings() : placeholder_module("zamp_settings") {}
    // Hides the overlay; harmless when it is hidden already.
    void close_settings() { set_visible(false); }
};
