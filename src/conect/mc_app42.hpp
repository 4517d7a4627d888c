#pragma once
// the cloud connector: registers on its channel when added, before any screen exists.
#include <memory>

#include "cloud/cloud_setup.hpp"
#include "engine/display/node.hpp"

class mc_app42 : public engine::node {
public:
    // The run's cloud store; it belongs to the executable, which closes it before the runtime.
    explicit mc_app42(std::weak_ptr<cloud::cloud_services> cloud = {}) : cloud_(std::move(cloud)) {}
    std::shared_ptr<cloud::cloud_services> cloud() const { return cloud_.lock(); }

protected:
    void on_added_to_stage() override;

private:
    std::weak_ptr<cloud::cloud_services> cloud_;
};
