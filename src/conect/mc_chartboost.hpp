#pragma once
// The ads connector: interstitials at the moments the game names, and the network's more-apps
// page on its button. It keeps no state between events: the data bag and what the network has
// ready decide everything.
#include <string>

#include "engine/display/node.hpp"
#include "engine/services/service_interfaces.hpp"
#include "events/ProjectEvent.hpp"

class mc_chartboost : public engine::node, public engine::ad_listener {
public:
    bool should_display_more_apps(const std::string& location) override;

    // Whether the network was started: it needs an app id and a signature of their forms.
    bool started() const { return started_; }

protected:
    void on_added_to_stage() override;

private:
    void ads_banner();
    void show_or_fetch();
    void show_more_app();

    bool started_ = false;
};
