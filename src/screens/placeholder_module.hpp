#pragma once
// A module whose screen is not built yet: a plain card with its name, so that whoever navigates
// there sees where they are.
#include "screens/zamp_module.hpp"

class placeholder_module : public zamp_module {
public:
    using zamp_module::zamp_module;

protected:
    void on_added_to_stage() override;
};
