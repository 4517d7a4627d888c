#pragma once
// One item of the path selector: the path's picture (or its lock while locked, or the placeholder
// on items 5 to 8), a selection mark and, on paths 1 to 4, the progress meter. A tap that did not
// turn into a drag of the strip asks for its path on "ProjectEvent.SET_PATH".
#include <array>
#include <memory>

#include "display/elements/row_tap.hpp"
#include "display/mc_image.hpp"
#include "menus/mc_meter_path.hpp"
#include "menus/menu_levels_path_ids.hpp"
#include "menus/menu_paths_ids.hpp"

class mc_item_paths : public engine::node {
public:
    mc_item_paths(float x, float y);

    // Shows the item as item i: its picture or lock, the selection the first time, the meter.
    void init(int i);

    int id() const { return id_; }
    bool selected() const { return selected_; }

    std::shared_ptr<mc_image> select_mark;
    // "bot_path_1" to "bot_path_5" at [0] to [4].
    std::array<std::shared_ptr<mc_image>, 5> path_pictures;
    // The locks of paths 2, 3 and 4 at [0] to [2].
    std::array<std::shared_ptr<mc_image>, 3> lock_pictures;
    std::shared_ptr<mc_meter_path> meter;

protected:
    void on_added_to_stage() override;

private:
    void on_touch(engine::touch_event& e);
    void on_set_path(int k);

    int id_ = 0;
    // Only a scroll of the strip turns a press into no tap, however far the finger goes.
    row_tap tap_{menu_paths_keys::scrolling_paths, menu_levels_path_ids::posy, row_tap::any_distance};
    bool selected_ = false;
};
