#pragma once
// The word-of-the-day splash: pops up in the middle of the map, turns slowly and flies into the
// top right corner. At most once per run, and only while the word of the day is not found.
#include <memory>

#include "display/mc_image.hpp"

class mc_wordday : public engine::node {
public:
    mc_wordday();

    void init();

    bool display_tip = true;
    std::shared_ptr<mc_image> txt_wordday_bg;
    std::shared_ptr<mc_image> txt_wordday;

protected:
    void on_added_to_stage() override;
};
