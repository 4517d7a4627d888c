#pragma once
// The outside services a phone gives an app, as interfaces. Each has the best implementation this
// machine can have (desktop_services.hpp puts them together) and tests swap in recording fakes
// (service_fakes.hpp).
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/value.hpp"

namespace engine {

// Is the device connected? Asked anew at every request, never cached.
class network_status {
public:
    virtual ~network_status() = default;
    virtual bool connected() = 0;
};

// The system's alert box: a title, a message, one button and a call when it is closed.
// Showing never blocks: the call returns at once and the game runs on under the box.
class native_alerts {
public:
    virtual ~native_alerts() = default;
    virtual void show(const std::string& title, const std::string& message, const std::string& button,
                      std::function<void()> on_close) = 0;
};

// What an analytics client is started with. The key is only ever handed on, never written out.
struct analytics_start {
    std::optional<std::string> android_api_key;
    std::string app_version;
    bool diagnostic_log = false;
    bool crash_reporting = false;
};

// Named analytics events.
class analytics_sink {
public:
    virtual ~analytics_sink() = default;
    virtual void start(const analytics_start&) {}
    virtual void log_event(const std::string& name) = 0;
};

// The platform's game services: sign-in, one leaderboard shown and reported to. Sign-in answers
// arrive later, on the game thread, never inside the call.
class game_services {
public:
    struct sign_in_listener {
        std::function<void()> signed_in;
        std::function<void()> signed_out;
        std::function<void(const std::string& reason)> failed;
    };
    virtual ~game_services() = default;
    virtual bool supported() = 0;
    virtual void sign_in(sign_in_listener listener) = 0;
    virtual void show_leaderboard(const std::string& leaderboard_id) = 0;
    virtual void report_score(const std::string& leaderboard_id, std::int64_t score) = 0;
};

// Opens a link in the system. Whether it opened is not told: a link that cannot open does nothing.
class url_opener {
public:
    virtual ~url_opener() = default;
    virtual void open_url(const std::string& url) = 0;
};

// What an ad network reports; only the more-apps question is answered with a decision.
enum class ad_notice {
    interstitial_cached,
    interstitial_failed,
    interstitial_shown,
    interstitial_closed,
    interstitial_clicked,
    more_apps_cached,
    more_apps_failed,
    more_apps_shown,
    more_apps_closed,
    more_apps_clicked,
};

class ad_listener {
public:
    virtual ~ad_listener() = default;
    // Asked right before a more-apps page is shown; false keeps it hidden.
    virtual bool should_display_more_apps(const std::string& location) = 0;
    virtual void ad_notified(ad_notice, const std::string& /*location*/) {}
};

// An interstitial and "more apps" network. Every request names a location.
class ad_network {
public:
    static constexpr const char* default_location = "Default";
    virtual ~ad_network() = default;
    virtual void start(const std::string& app_id, const std::string& app_signature, ad_listener* listener) = 0;
    virtual bool has_interstitial(const std::string& location) = 0;
    virtual void show_interstitial(const std::string& location) = 0;
    virtual void cache_interstitial(const std::string& location) = 0;
    virtual bool has_more_apps(const std::string& location) = 0;
    virtual void show_more_apps(const std::string& location) = 0;
    virtual void cache_more_apps(const std::string& location) = 0;
};

// The social network's client: a login that the client keeps between requests, graph requests by
// path and the network's web dialogs. Every answer arrives later, on the game thread, never inside
// the call. A graph or dialog answer is a record; one that failed has a text `error`.
class social_network {
public:
    struct login_result {
        bool success = false;
        bool cancelled = false;  // the player closed the login
        std::string error;       // why it failed, when it did
    };
    using login_fn = std::function<void(const login_result&)>;
    using answer_fn = std::function<void(const value& result)>;

    virtual ~social_network() = default;
    virtual bool supported() = 0;
    virtual void start(const std::string& app_id, bool option) = 0;
    // The app draws through the GPU display list.
    virtual void set_gpu_drawing(bool) {}
    virtual void activate_app() {}
    virtual void fetch_deferred_app_link(answer_fn) {}
    virtual bool logged_in() = 0;
    // Asks for the permissions as publish permissions.
    virtual void login(const std::vector<std::string>& permissions, login_fn done) = 0;
    virtual void graph_request(const std::string& path, const record& params, const std::string& method,
                               answer_fn done) = 0;
    virtual void dialog(const std::string& kind, const record& params, answer_fn done) = 0;
};

}  // namespace engine
