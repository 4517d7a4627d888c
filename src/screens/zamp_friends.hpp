#pragma once
// Not built yet: shows a card with its name.
#include "screens/placeholder_module.hpp"

class zamp_friends : public placeholder_module {
public:
    zamp_friends() : placeholder_module("zamp_friends") {}
    // Hides the overlay; harmless when it is hidden already.
    void close_friends() { set_visible(false); }
};
