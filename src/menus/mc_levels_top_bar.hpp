#pragma once
// The level map's top bar: its background, the path selector and one line of help for the path
// last chosen, which slides in from the right when a path opens.
#include <array>
#include <memory>

#include "display/mc_image.hpp"
#include "display/textos/mc_texto_myriad_30.hpp"
#include "menus/menu_paths.hpp"

class mc_levels_top_bar : public engine::node {
public:
    mc_levels_top_bar() = default;

    // Re-initialises the selector (the map calls it on every display and path opening).
    void init();

    std::shared_ptr<mc_image> background;
    std::shared_ptr<menu_paths> selector;
    std::array<std::shared_ptr<mc_texto_myriad_30>, 4> help_texts;

protected:
    void on_added_to_stage() override;

private:
    void on_set_path(int k);
};
