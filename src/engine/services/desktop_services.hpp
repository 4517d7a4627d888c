#pragma once
// The outside services as this desktop serves them: reachability from the network interfaces,
// alert boxes, the leaderboard and house ads drawn in the game window, analytics appended to a
// file, all files in the data folder, keys from the settings file.
#include <memory>
#include <string>

#include "engine/display/texture_factory.hpp"
#include "engine/services/platform_services.hpp"

namespace engine {

class runtime;

struct desktop_service_options {
    std::string data_dir;                 // the analytics file and the leaderboard live here
    std::string settings_file;            // empty: settings.json in the data folder
    bool force_offline = false;           // as the setting network.force_offline
    bool force_online = false;            // as the setting network.force_online
    texture_factory* textures = nullptr;  // decodes the house ad's picture
    std::shared_ptr<url_opener> links;    // the backend's link opener; null: links open nothing
    service_overlay::label_maker labels;  // the text layer's labels for the window's boxes
    service_overlay::look look;           // the game's card, title face and button for them
};

inline constexpr const char* analytics_file_name = "analytics.jsonl";
inline constexpr const char* leaderboard_file_name = "leaderboard.json";
// Where the social directory's stand-in keeps this game's login between runs.
inline constexpr const char* social_login_file_name = "social_login.json";

// Replaces the runtime's services; call before the connectors are created.
void install_desktop_services(runtime& rt, const desktop_service_options& options);

}  // namespace engine
