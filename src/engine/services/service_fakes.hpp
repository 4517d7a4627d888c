#pragma once
// Stand-ins that do nothing but remember what they were asked, for tests and for runs that have
// not been given the desktop services.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/services/service_interfaces.hpp"

namespace engine {

class fixed_network_status : public network_status {
public:
    explicit fixed_network_status(bool up) : up_(up) {}
    bool connected() override { return up_; }
    void set(bool up) { up_ = up; }

private:
    bool up_;
};

// Keeps every alert it was asked to show; tests read them and close them by hand.
class recording_alerts : public native_alerts {
public:
    struct alert {
        std::string title, message, button;
        std::function<void()> on_close;
    };
    void show(const std::string& title, const std::string& message, const std::string& button,
              std::function<void()> on_close) override {
        shown.push_back({title, message, button, std::move(on_close)});
    }
    std::vector<alert> shown;
};

class recording_analytics : public analytics_sink {
public:
    void start(const analytics_start& s) override { starts.push_back(s); }
    void log_event(const std::string& name) override { events.push_back(name); }
    std::vector<analytics_start> starts;
    std::vector<std::string> events;
};

class recording_game_services : public game_services {
public:
    explicit recording_game_services(bool is_supported = true) : is_supported(is_supported) {}
    bool supported() override { return is_supported; }
    void sign_in(sign_in_listener l) override { sign_ins.push_back(std::move(l)); }
    void show_leaderboard(const std::string& id) override { shown.push_back(id); }
    void report_score(const std::string& id, std::int64_t score) override { reported.emplace_back(id, score); }

    bool is_supported;
    std::vector<sign_in_listener> sign_ins;
    std::vector<std::string> shown;
    std::vector<std::pair<std::string, std::int64_t>> reported;
};

class recording_url_opener : public url_opener {
public:
    void open_url(const std::string& url) override { opened.push_back(url); }
    std::vector<std::string> opened;
};

// An ad network whose readiness the test sets; every call is written to `calls` as
// "<call> <location>" ("show_interstitial Default").
class scripted_ad_network : public ad_network {
public:
    void start(const std::string& app_id, const std::string& app_signature, ad_listener* l) override {
        started = true;
        started_with = {app_id, app_signature};
        listener = l;
    }
    bool has_interstitial(const std::string& loc) override { return note("has_interstitial", loc), interstitial_ready; }
    void show_interstitial(const std::string& loc) override { note("show_interstitial", loc); }
    void cache_interstitial(const std::string& loc) override { note("cache_interstitial", loc); }
    bool has_more_apps(const std::string& loc) override { return note("has_more_apps", loc), more_apps_ready; }
    void show_more_apps(const std::string& loc) override {
        note("show_more_apps", loc);
        if (listener && listener->should_display_more_apps(loc)) note("more_apps_displayed", loc);
    }
    void cache_more_apps(const std::string& loc) override { note("cache_more_apps", loc); }

    // The calls that change something: the ready questions left out.
    std::vector<std::string> actions() const {
        std::vector<std::string> out;
        for (const auto& c : calls)
            if (c.rfind("has_", 0) != 0) out.push_back(c);
        return out;
    }

    bool interstitial_ready = false, more_apps_ready = false, started = false;
    std::pair<std::string, std::string> started_with;
    ad_listener* listener = nullptr;
    std::vector<std::string> calls;

private:
    void note(const char* what, const std::string& loc) { calls.push_back(std::string(what) + " " + loc); }
};

// Opens nothing: the platform has no way to open links.
class no_url_opener : public url_opener {
public:
    void open_url(const std::string&) override {}
};

// Game services that this device does not have.
class no_game_services : public game_services {
public:
    bool supported() override { return false; }
    void sign_in(sign_in_listener) override {}
    void show_leaderboard(const std::string&) override {}
    void report_score(const std::string&, std::int64_t) override {}
};

// A device without the social network: nothing is supported and nothing ever answers.
class no_social_network : public social_network {
public:
    bool supported() override { return false; }
    void start(const std::string&, bool) override {}
    bool logged_in() override { return false; }
    void login(const std::vector<std::string>&, login_fn) override {}
    void graph_request(const std::string&, const record&, const std::string&, answer_fn) override {}
    void dialog(const std::string&, const record&, answer_fn) override {}
};

// An ad network with nothing ever ready and nothing ever fetched.
class no_ad_network : public ad_network {
public:
    void start(const std::string&, const std::string&, ad_listener*) override {}
    bool has_interstitial(const std::string&) override { return false; }
    void show_interstitial(const std::string&) override {}
    void cache_interstitial(const std::string&) override {}
    bool has_more_apps(const std::string&) override { return false; }
    void show_more_apps(const std::string&) override {}
    void cache_more_apps(const std::string&) override {}
};

}  // namespace engine
