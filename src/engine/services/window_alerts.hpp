#pragma once
// The system alert box of a desktop: a box drawn in the game window over everything, closed by
// its button, by Enter or by the back key.
#include <memory>

#include "engine/services/service_interfaces.hpp"
#include "engine/services/service_overlay.hpp"

namespace engine {

class window_alerts : public native_alerts {
public:
    explicit window_alerts(std::shared_ptr<service_overlay> overlay) : overlay_(std::move(overlay)) {}
    void show(const std::string& title, const std::string& message, const std::string& button,
              std::function<void()> on_close) override {
        overlay_->show_panel({title, {message}, button}, std::move(on_close));
    }

private:
    std::shared_ptr<service_overlay> overlay_;
};

}  // namespace engine
