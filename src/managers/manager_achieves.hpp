#pragma once
// The achievements: 30 stored flags `achieve_get_<N>` with their titles and descriptions, and the
// level-end check that judges the lifetime counters the games keep in the data bag.
#include <string_view>

#include "engine/display/node.hpp"

class manager_achieves : public engine::node {
public:
    static constexpr int count = 30;

    // Title and description of achievement n (1 to 30); empty outside that range.
    static std::string_view title(int n);
    static std::string_view description(int n);

    // Writes `achieve_name_<N>` and `achieve_txt_<N>` for every achievement.
    static void set_achieve_txt();
    // The level-end check: marks what the counters reach, then opens the pop-up or the result
    // panel ("init_show_achieve" or "init_fin_level") and has the flags and counters saved.
    static void set_achieves();

protected:
    void on_added_to_stage() override;
};
