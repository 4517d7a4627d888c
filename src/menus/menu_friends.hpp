#pragma once
// The friends list: a vertical scroll panel with the invite button on top and one row per friend
// that the social network returned, in the order received. Every opening asks for the friends
// again; the rows stay until an answer replaces them.
#include <memory>
#include <vector>

#include "display/botones/mc_boton.hpp"
#include "display/elements/mc_item_friends.hpp"
#include "engine/ui/scroll_panel.hpp"
#include "events/ProjectEvent.hpp"

class menu_friends : public engine::scroll_panel {
public:
    static constexpr float invite_y = 60, rows_y = 250, row_spacing = 155;

    menu_friends(float width, float height);
    // Sends the friends request.
    void init();

    std::shared_ptr<mc_boton> bot_invite;
    std::shared_ptr<engine::node> rows;
    std::vector<std::shared_ptr<mc_item_friends>> items;

protected:
    void on_added_to_stage() override;

private:
    void on_facebook(const ProjectEvent& e);
    void on_pos_holder(const ProjectEvent& e);
    void set_friends(const engine::value& friends);
};
