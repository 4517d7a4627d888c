#pragma once
// The home screen. Its mode chooser and buttons are not built yet; its entrance is.
#include "utils/placeholder_module.hpp"

class zamp_home : public placeholder_module {
public:
    zamp_home() : placeholder_module("zamp_home") {}
    void init() override;
};
