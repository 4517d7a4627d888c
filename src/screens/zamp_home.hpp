#pragma once
// The home screen: the hub of the menus. Its buttons lead to the single-player levels (through
// the mode chooser), the challenges, the leaderboard, the achievements, the settings and the
// more-apps page; while hidden it still starts the social login for the challenge panels.
#include <memory>
#include <string>
#include <vector>

#include "display/botones/mc_boton.hpp"
#include "display/elements/mc_logo.hpp"
#include "display/elements/mc_select_mode.hpp"
#include "screens/zamp_module.hpp"

class ProjectEvent;

class zamp_home : public zamp_module {
public:
    zamp_home() : zamp_module("zamp_home") {}
    void init() override;
    // The pictures the home screen shows as it opens: start-up decodes them before all others.
    static const std::vector<std::string>& pictures_shown_first();

    std::shared_ptr<mc_logo> logo;
    std::shared_ptr<mc_select_mode> select_mode;
    std::shared_ptr<mc_boton> bot_single, bot_challenge, bot_ranking, bot_achivements, bot_settings, bot_moreapps;

protected:
    void on_added_to_stage() override;

private:
    void on_command(const ProjectEvent& e);
    void single_entry();
    void challenge_entry();
};
