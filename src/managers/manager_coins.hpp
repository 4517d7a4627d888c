#pragma once
// The coin manager: the only component that changes `coins` at run time. So far it answers the
// start-up request, so the coin bars show the stored balance.
#include "engine/display/node.hpp"

class manager_coins : public engine::node {
protected:
    void on_added_to_stage() override;
};
