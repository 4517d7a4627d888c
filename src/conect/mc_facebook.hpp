#pragma once
// The social-network connector: logs the player in and takes the social profile as the player's
// identity (with the login coins), fetches the friends for the friends screen and for the level
// map's friends' progress, and opens the invitation dialog. It shows nothing itself. Without the
// network on the device, or without the social app id in the settings, it is off: a login that
// leads nowhere still ends the caller's spinner, and every other request is left alone.
#include <string>

#include "engine/display/node.hpp"
#include "events/ProjectEvent.hpp"

class mc_facebook : public engine::node {
public:
    static constexpr int login_coins = 1000;

    // Whether the network was started: the device has it and the settings give an app id.
    bool on() const { return on_; }

protected:
    void on_added_to_stage() override;

private:
    void handle(const ProjectEvent& e);
    void conectar();
    void traer_amigos();
    void share_friends();
    void get_friends_levels();

    void request_profile();
    void take_profile(const engine::value& profile);
    // Asks for the friends and hands their list to `then`; nothing follows a failed request.
    void request_friends(void (mc_facebook::*then)(const engine::value& friends));
    void send_friends(const engine::value& friends);
    void send_friends_to_cloud(const engine::value& friends);
    static void close_spinner();

    bool on_ = false;
    std::string mail_domain_;
};
