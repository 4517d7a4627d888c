#pragma once
// The application object: sizes the design stage from the device's screen, creates the
// outside-service connectors (which listen at once) and handles the runtime's lifecycle.
#include <memory>

#include "cloud/cloud_setup.hpp"
#include "display/device_table.hpp"
#include "engine/runtime.hpp"

class Main {
public:
    // `cloud` is the run's cloud store, handed to the cloud connector (none: challenges are off).
    Main(engine::runtime& rt, int screen_width, int screen_height, std::weak_ptr<cloud::cloud_services> cloud = {});
    const design_size& design() const { return design_; }

private:
    void on_lifecycle(engine::lifecycle_event e);

    engine::runtime& rt_;
    design_size design_;
};
