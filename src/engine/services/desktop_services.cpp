/*
 * Builds the desktop's services from the options and the settings file and puts them into the
 * runtime's set. The settings are loaded first because they help choose the network status, the
 * house ad's picture and the social profile. The overlay is made before the alerts, leaderboard,
 * ads and directory, which share that one object. The lambdas handed to the services hold the
 * runtime by reference, so it has to outlive them.
 */
#include "engine/services/desktop_services.hpp"

#include <filesystem>

#include "engine/runtime.hpp"
#include "engine/services/house_ads.hpp"
#include "engine/services/json_lines_analytics.hpp"
#include "engine/services/local_leaderboard.hpp"
#include "engine/services/local_social_directory.hpp"
#include "engine/services/window_alerts.hpp"

namespace engine {

namespace {
// An absolute name ignores the folder: on a POSIX system with dir "data", "ad.png" becomes
// "data/ad.png" but "/pics/ad.png" stays as it is.
std::string in_folder(const std::string& dir, const std::string& name) {
    if (dir.empty() || std::filesystem::path(name).is_absolute()) return name;
    return (std::filesystem::path(dir) / name).string();
}
}  // namespace

void install_desktop_services(runtime& rt, const desktop_service_options& o) {
    const std::string settings_path =
        o.settings_file.empty() ? service_settings::default_path(o.data_dir) : o.settings_file;
    auto settings = std::make_shared<service_settings>(service_settings::load_file(settings_path));

    platform_services& s = rt.services();
    s.settings = settings;
    // Offline wins over online: a machine told both is told to stay off the network.
    if (o.force_offline || settings->flag(setting_names::force_offline))
        s.network = std::make_shared<fixed_network_status>(false);
    else if (o.force_online || settings->flag(setting_names::force_online))
        s.network = std::make_shared<fixed_network_status>(true);
    else
        s.network = std::make_shared<interface_network_status>();

    s.overlay = std::make_shared<service_overlay>(rt.stage_ptr(), o.labels);
    s.overlay->set_look(o.look);
    s.alerts = std::make_shared<window_alerts>(s.overlay);

    s.analytics = std::make_shared<json_lines_analytics>(in_folder(o.data_dir, analytics_file_name),
                                                         [&rt] { return rt.now_ms(); });
    auto defer = [&rt](std::function<void()> fn) { rt.post(std::move(fn)); };
    s.game = std::make_shared<local_leaderboard>(in_folder(o.data_dir, leaderboard_file_name), defer, s.overlay);
    s.links = o.links ? o.links : std::make_shared<no_url_opener>();

    std::string picture = settings->text(setting_names::ads_house_picture).value_or("");
    // The empty test has to come first: joining "data" with an empty name gives "data/", which
    // house_ads would take for a picture path.
    if (!picture.empty()) picture = in_folder(o.data_dir, picture);
    s.ads = std::make_shared<house_ads>(picture, o.textures, defer, s.overlay);

    std::string directory = settings->text(setting_names::social_directory).value_or("");
    if (!directory.empty()) directory = in_folder(o.data_dir, directory);
    s.social = std::make_shared<local_social_directory>(
        local_social_directory::options{directory, settings->text(setting_names::social_login_as).value_or(""),
                                        in_folder(o.data_dir, social_login_file_name), defer, s.overlay});

    s.textures = o.textures;
    // Either offline switch selects the no-picture loader too; the curl loader needs a factory to
    // dereference, so a null one has the same effect.
    if (o.textures && !settings->flag(setting_names::force_offline) && !o.force_offline)
        s.pictures = std::make_shared<curl_picture_loader>(*o.textures);
    else
        s.pictures = std::make_shared<no_picture_loader>();
}

}  // namespace engine
