#pragma once
// The settings file of the outside services: keys and identifiers that never live in the source.
// A JSON object of sections ({"ads": {"app_id": "..."}}), read by dotted names ("ads.app_id").
// A service whose settings are missing or malformed is off; values are never written anywhere,
// and a message about a bad key names the key, never its value.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace engine {

// The form a key must have; `description` ends the stderr line about a key that lacks it.
struct key_form {
    const char* description;
    bool (*accepts)(std::string_view);
};

namespace key_forms {
extern const key_form hex_24;          // the ad network's app id
extern const key_form hex_40;          // the ad network's app signature
extern const key_form hex_64;          // the cloud client's application and secret keys
extern const key_form analytics_key;   // 20 upper-case letters and digits
extern const key_form package_id;      // a store package identifier: com.example.game
extern const key_form web_address;     // an http or https address
extern const key_form leaderboard_id;  // letters, digits, '.', '_' and '-', at most 128
extern const key_form social_app_id;   // the social network's app id: 1 to 32 decimal digits
}  // namespace key_forms

// The names this file knows, so that a misspelt key is a compile error rather than a service off.
namespace setting_names {
inline constexpr const char* ads_app_id = "ads.app_id";
inline constexpr const char* ads_app_signature = "ads.app_signature";
inline constexpr const char* ads_house_picture = "ads.house_ad_picture";
inline constexpr const char* analytics_android_key = "analytics.android_api_key";
inline constexpr const char* leaderboard_id = "game_services.leaderboard_id";
inline constexpr const char* store_package_id = "store.package_id";
inline constexpr const char* store_web_page = "store.web_page";
inline constexpr const char* force_offline = "network.force_offline";
// The network check answers "connected" whatever the interfaces say (tests on machines without one).
inline constexpr const char* force_online = "network.force_online";
inline constexpr const char* cloud_app_key = "cloud.app_key";
inline constexpr const char* cloud_secret_key = "cloud.secret_key";
inline constexpr const char* cloud_push_sender = "cloud.push_sender";
inline constexpr const char* cloud_mail_domain = "cloud.mail_domain";
// How often, in milliseconds, the embedded store is asked for new push messages.
inline constexpr const char* cloud_push_poll_ms = "cloud.push_poll_ms";
inline constexpr const char* social_app_id = "social.app_id";
// The local social directory's file (profiles and friendships), shared by the games of a machine.
inline constexpr const char* social_directory = "social.directory";
// Which profile of the directory this game logs in as.
inline constexpr const char* social_login_as = "social.login_as";
}  // namespace setting_names

class service_settings {
public:
    // No settings at all: every service that needs a key is off.
    service_settings() = default;

    // A file that does not exist gives empty settings without a word; one that cannot be read or
    // parsed gives empty settings and one line on stderr.
    static service_settings load_file(const std::string& path);
    // `source` names the text in messages (a file name).
    static service_settings parse(std::string_view json_text, const std::string& source);
    // The file the data folder keeps, unless one is named.
    static std::string default_path(const std::string& data_dir);

    // Whether the setting is given at all; an empty text counts as not given.
    bool has(std::string_view name) const;
    // The raw text of a setting, unchecked; for settings that have no stated form.
    std::optional<std::string> text(std::string_view name) const;
    // A yes/no setting; anything but a JSON boolean counts as absent.
    bool flag(std::string_view name, bool otherwise = false) const;
    // The key when it is given and has the form; when it is given and malformed, one line on
    // stderr (once per key) and nothing.
    std::optional<std::string> key(std::string_view name, const key_form& form) const;

    // For tests and for callers that build settings by hand.
    void set_text(std::string name, std::string value);
    void set_flag(std::string name, bool value);

private:
    struct entry {
        std::string text;
        bool is_flag = false, flag = false, usable = true;
    };
    std::map<std::string, entry, std::less<>> values_;
    std::string source_ = "settings";
    mutable std::set<std::string, std::less<>> reported_;
};

}  // namespace engine
