#pragma once
// The tutorial: a short logo intro, then three picture pages and a play page, paged sideways
// with a four-dot indicator. Left by its play button or the back key, both to the home screen.
#include <memory>

#include "display/elements/mc_logo.hpp"
#include "menus/menu_tutorial.hpp"
#include "screens/zamp_module.hpp"

class zamp_tutorial : public zamp_module {
public:
    zamp_tutorial() : zamp_module("zamp_tutorial") {}

    // Restarts the intro from the logo and notes that the tutorial has been seen.
    void init() override;

    std::shared_ptr<mc_image> big_ring;
    std::shared_ptr<engine::node> indicator;
    std::shared_ptr<mc_image> marker;
    std::shared_ptr<mc_logo> logo;
    std::shared_ptr<menu_tutorial> pager;

protected:
    void on_added_to_stage() override;

private:
    void ring_step();
    void pages_step();
    void on_frame();
};
