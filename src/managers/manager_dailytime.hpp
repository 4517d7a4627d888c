#pragma once
// The daily-prize clock: on "check_time_daily" it writes into `time_trans` how many milliseconds
// have passed since the last prize game ended (`time_save_lives`). A stamp that is not a finite
// number gives a `time_trans` that is not one either, which the prize gate reads as open.
#include "engine/display/node.hpp"

class manager_dailytime : public engine::node {
public:
    void check_time_daily();

protected:
    void on_added_to_stage() override;
};
