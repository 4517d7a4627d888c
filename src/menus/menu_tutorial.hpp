#pragma once
// The tutorial's pager: four screen-wide pages side by side, three pictures and the play button,
// snapping page by page.
#include <memory>

#include "display/botones/mc_boton.hpp"
#include "engine/ui/scroll_panel.hpp"

class menu_tutorial : public engine::scroll_panel {
public:
    menu_tutorial();

    std::shared_ptr<mc_boton> bot_play;

protected:
    void on_added_to_stage() override;
};
