#pragma once
// What the level intro and the pause panel share: the card, its lines, the title and the level's
// marked-up help text, both refilled from the data bag at every opening. Each panel adds its own
// row of three buttons.
#include <memory>
#include <string_view>

#include "display/textos/mc_texto_myriad.hpp"
#include "display/textos/mc_texto_soopa_90.hpp"
#include "engine/display/node.hpp"

class alert_game_level_card : public engine::node {
public:
    std::shared_ptr<mc_texto_soopa_90> txt_title;
    std::shared_ptr<mc_texto_myriad> txt_info;

protected:
    // Builds the card under whatever the panel adds next.
    void build_card();
    // The title as given and the help text of the level at `current_path`, `current_level`.
    void fill(std::string_view title);
};
