#pragma once
// A screen, overlay or the alert layer: built once when first added to the stage, then shown by
// the navigator (visible first, then `init`) and hidden without notice.
#include <string>

#include "engine/display/node.hpp"

class zamp_module : public engine::node {
public:
    explicit zamp_module(std::string module_name) : module_name_(std::move(module_name)) {}
    // Shows the module's entrance and refreshes its content from the data bag.
    virtual void init() {}
    const std::string& module_name() const { return module_name_; }

private:
    std::string module_name_;
};
