#pragma once
// The store-rating and contact-link connector: opens the game's store page or the makers' web page
// and logs the matching analytics event. Whether the link opened is not learnt.
#include <optional>
#include <string>

#include "engine/display/node.hpp"
#include "events/ProjectEvent.hpp"

class mc_apprate : public engine::node {
public:
    static constexpr const char* store_link_prefix = "market://details?id=";

protected:
    void on_added_to_stage() override;

private:
    void handle(const ProjectEvent& e);

    // Absent when the settings lack them or hold them malformed: the link then opens nothing.
    std::optional<std::string> package_id_, web_page_;
};
