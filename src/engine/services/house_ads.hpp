#pragma once
// The ad network of a machine that has none: a house ad, one local picture named by the settings.
// Without a picture nothing is ever ready and every fetch fails, so the game's show-or-fetch rules
// run as on a phone whose network has no fill. With one, a fetch makes the picture ready a frame
// later and a show puts it over the screen until it is tapped.
#include <functional>
#include <memory>
#include <string>

#include "engine/display/texture_factory.hpp"
#include "engine/services/service_interfaces.hpp"
#include "engine/services/service_overlay.hpp"

namespace engine {

class house_ads : public ad_network, public std::enable_shared_from_this<house_ads> {
public:
    using defer_fn = std::function<void(std::function<void()>)>;

    // `picture_path` empty: no house ad.
    house_ads(std::string picture_path, texture_factory* textures, defer_fn defer,
              std::shared_ptr<service_overlay> overlay);

    void start(const std::string& app_id, const std::string& app_signature, ad_listener* listener) override;
    bool has_interstitial(const std::string&) override { return interstitial_ready_; }
    void show_interstitial(const std::string& location) override;
    void cache_interstitial(const std::string& location) override;
    bool has_more_apps(const std::string&) override { return more_apps_ready_; }
    void show_more_apps(const std::string& location) override;
    void cache_more_apps(const std::string& location) override;

private:
    std::shared_ptr<const texture> picture();
    void fetch(bool& ready, ad_notice cached, ad_notice failed, const std::string& location);
    void notify(ad_notice n, const std::string& location);
    void present(ad_notice shown, ad_notice closed, const std::string& location);

    std::string picture_path_;
    texture_factory* textures_;
    defer_fn defer_;
    std::shared_ptr<service_overlay> overlay_;
    std::shared_ptr<const texture> picture_;
    bool picture_tried_ = false, started_ = false;
    bool interstitial_ready_ = false, more_apps_ready_ = false;
    ad_listener* listener_ = nullptr;
};

}  // namespace engine
