#pragma once
// The daily-prize clock; the prize is not built yet, so it only listens.
#include "engine/display/node.hpp"

class manager_dailytime : public engine::node {
protected:
    void on_added_to_stage() override;
};
