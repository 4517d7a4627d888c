#pragma once
// The challenges screen; its list is not built yet, so it shows a card with its name. Its
// first showing of a run signs the player in to the cloud; every later one reloads the matches.
#include "screens/placeholder_module.hpp"

class zamp_challenges : public placeholder_module {
public:
    zamp_challenges() : placeholder_module("zamp_challenges") {}
    void init() override;
};
