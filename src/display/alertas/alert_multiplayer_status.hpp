#pragma once
// The match status panel of the alert layer: it stands before and after every challenge turn.
// Before a turn (`init`) it shows both players, their words and the state of the match, and
// offers to play, delete, ask for a rematch or close. After the local turn (`fin`) it writes the
// turn's words into the match record, decides the winner on the second player's device, prepares
// the push text and asks the match manager to store the match; the connector sends the push and
// counts the win once the store has confirmed the write. The turn's result shows only then (or
// once the record waits on the device for a store that cannot be reached); a record the store
// refused for good ends on "This match is no longer available", whose button leads to the list.
#include <functional>
#include <memory>
#include <string>

#include "display/alertas/mc_player.hpp"
#include "display/botones/mc_boton.hpp"
#include "display/textos/mc_texto_myriad.hpp"
#include "display/textos/mc_texto_soopa_90.hpp"
#include "engine/display/node.hpp"
#include "events/ProjectEvent.hpp"

class alert_multiplayer_status : public engine::node {
public:
    alert_multiplayer_status();
    void init();
    void fin();

    std::shared_ptr<mc_texto_soopa_90> txt_title;
    std::shared_ptr<mc_texto_myriad> txt_info;
    std::shared_ptr<mc_player> player_left, player_right;
    std::shared_ptr<mc_boton> bot_close, bot_continue, bot_play, bot_delete, bot_rematch;

protected:
    void on_added_to_stage() override;

private:
    // Cards at `cards_y`, the info text at `info_y`.
    void lay_out(float cards_y, float info_y);
    void hide_buttons();
    // Sends `id` to the match manager, which asks the connector for the record, and notes which.
    void ask_for_record(const char* id);
    void on_record(const ProjectEvent& e);
    void show_gone();

    bool asking_ = false;
    std::string record_;  // the idempotency key of the record whose answer the panel waits for
    std::function<void()> result_;
};
