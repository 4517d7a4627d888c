#pragma once
// The challenges screen, the hub of the duel: the match list under a header with the find-match
// and options buttons and the coin bar, and a footer with the count of challenges won and the
// way home. Every showing makes sure the player is known to the cloud (once a run) and reloads
// the list. Built once and only hidden, it answers the match commands of the other panels
// (random opponent, rematch, delete, invite, wins counter) whatever screen is shown.
#include <memory>
#include <string_view>

#include "display/botones/mc_boton.hpp"
#include "display/elements/mc_lives_coins.hpp"
#include "display/textos/mc_texto_myriad_40.hpp"
#include "events/ProjectEvent.hpp"
#include "menus/menu_challenges.hpp"
#include "screens/zamp_module.hpp"

class zamp_challenges : public zamp_module {
public:
    static constexpr float list_top = 380, list_bottom_room = 130;
    static constexpr float wins_label_x = 70, wins_label_hidden_x = -250;

    zamp_challenges() : zamp_module("zamp_challenges") {}
    void init() override;

    std::shared_ptr<menu_challenges> menu;
    std::shared_ptr<mc_boton> bot_findmatch, bot_options, bot_menu;
    std::shared_ptr<mc_texto_myriad_40> txt_wins;
    std::shared_ptr<mc_lives_coins> coins;

protected:
    void on_added_to_stage() override;

private:
    void on_command(const ProjectEvent& e);
    void find_match();
    void random_opponent();
    void rematch();
    void delete_match();
    void invite();
    void update_wins();
    void show_wins();
    static void analytics(std::string_view event_name);

    float screen_w_ = 0, screen_h_ = 0;
};
