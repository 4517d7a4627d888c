#pragma once
// The coins a result shows: "+", the count and a coin, centred as a pair on the parent's axis.
#include <memory>
#include <string_view>

#include "display/mc_image.hpp"
#include "display/textos/mc_texto_myriad_50.hpp"
#include "engine/display/node.hpp"

class mc_win_coins : public engine::node {
public:
    mc_win_coins(float x, float y);
    void update_coins(std::string_view text);

    std::shared_ptr<mc_image> coin;
    std::shared_ptr<mc_texto_myriad_50> txt_coins;

protected:
    void on_added_to_stage() override;
};
