#pragma once
// Not built yet: shows a card with its name.
#include "screens/placeholder_module.hpp"

class zamp_options : public placeholder_module {
public:
    zamp_options() : placeholder_module("zamp_options") {}
    // Hides the overlay; harmless when it is hidden already.
    void close_options() { set_visible(false); }
};
