#pragma once
// The achievements; the level-end check is not built yet, so it only listens.
#include "engine/display/node.hpp"

class manager_achieves : public engine::node {
protected:
    void on_added_to_stage() override;
};
