#pragma once
// Not built yet: shows a card with its name, under the map's top bar.
#include <memory>

#include "menus/mc_levels_top_bar.hpp"
#include "utils/placeholder_module.hpp"

class zamp_levels : public placeholder_module {
public:
    zamp_levels() : placeholder_module("zamp_levels") {}
    void init() override {
        if (top_bar) top_bar->init();
    }

    std::shared_ptr<mc_levels_top_bar> top_bar;

protected:
    void on_added_to_stage() override {
        placeholder_module::on_added_to_stage();
        top_bar = engine::make<mc_levels_top_bar>();
        add_child(top_bar);
    }
};
