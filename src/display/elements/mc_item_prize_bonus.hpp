#pragma once
// One BONUS letter slot of the prize footer: grey until its letter is scratched, then lit with
// its star.
#include <memory>
#include <string>

#include "display/mc_image.hpp"
#include "display/textos/mc_texto_myriad_90.hpp"

class mc_item_prize_bonus : public engine::node {
public:
    mc_item_prize_bonus(float x, float y);

    void init(const std::string& letter);
    void set_prize();

    bool win_prize = false;
    std::shared_ptr<mc_image> bg;
    std::shared_ptr<mc_image> star;
    std::shared_ptr<mc_texto_myriad_90> txt_letter;

protected:
    void on_added_to_stage() override;
};
