#pragma once
// The set of outside services the runtime gives the game, reachable as
// engine::runtime::current().services(). A fresh runtime holds harmless stand-ins (nothing opens,
// nothing is ready, events are only remembered); install_desktop_services (desktop_services.hpp)
// puts in the best this machine has, and tests put in recording fakes.
#include <memory>

#include "engine/display/texture_factory.hpp"
#include "engine/net/picture_loader.hpp"
#include "engine/services/service_fakes.hpp"
#include "engine/services/service_interfaces.hpp"
#include "engine/services/service_overlay.hpp"
#include "engine/services/service_settings.hpp"

namespace engine {

// A network interface that is up and is not the loopback. Sends nothing.
class interface_network_status : public network_status {
public:
    bool connected() override;
};

struct platform_services {
    std::shared_ptr<const service_settings> settings = std::make_shared<service_settings>();
    std::shared_ptr<network_status> network = std::make_shared<interface_network_status>();
    std::shared_ptr<native_alerts> alerts = std::make_shared<recording_alerts>();
    std::shared_ptr<analytics_sink> analytics = std::make_shared<recording_analytics>();
    std::shared_ptr<game_services> game = std::make_shared<no_game_services>();
    std::shared_ptr<url_opener> links = std::make_shared<no_url_opener>();
    std::shared_ptr<ad_network> ads = std::make_shared<no_ad_network>();
    std::shared_ptr<social_network> social = std::make_shared<no_social_network>();
    // Where the desktop's alert boxes, leaderboard and house ads are drawn; null until installed.
    // The backend hands it Enter and the back key first.
    std::shared_ptr<service_overlay> overlay;
    // Pictures from web addresses (players' photos); the stand-in fails every load.
    std::shared_ptr<picture_loader> pictures = std::make_shared<no_picture_loader>();
    // Makes and decodes textures at run time (drawn canvases, masks); null without a renderer.
    texture_factory* textures = nullptr;
};

}  // namespace engine
