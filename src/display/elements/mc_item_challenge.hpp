#pragma once
// One row of the match list: the opponent's picture (or a mood icon in a ring), name and the
// state of the match, on a band tinted by that state. A tap that stays within 20 px of where it
// began and does not scroll the list opens the match; a "Your Turn" row opens it only once.
#include <cstdint>
#include <memory>
#include <string>

#include "display/elements/mc_player_levels.hpp"
#include "display/elements/row_tap.hpp"
#include "display/mc_image.hpp"
#include "display/textos/mc_texto_myriad_25.hpp"
#include "display/textos/mc_texto_myriad_40.hpp"
#include "engine/display/node.hpp"
#include "engine/value.hpp"
#include "menus/menu_challenges_ids.hpp"

class mc_item_challenge : public engine::node {
public:
    // The band's tint before any match is shown.
    static constexpr std::uint32_t tint_unset = 0x27CFEA;

    // What a row shows for one match, from the local player's side.
    struct look {
        std::string status;
        bool smile = true;
        std::uint32_t tint = tint_unset;
        bool your_turn = false;
        bool won = false;
    };
    // The row's rules, tested from the top: won, tied, lost, the local player's turn, theirs.
    static look look_of(const engine::value& match, const engine::value& local_player_id);

    mc_item_challenge(float x, float y);

    // Shows one match, kept whole: a tap sends it.
    void set_item(const engine::value& match);

    const engine::value& match() const { return match_; }
    std::uint32_t tint() const { return tint_; }
    bool your_turn() const { return your_turn_; }
    bool active() const { return active_; }
    bool tap_pending() const { return tap_.pending(); }

    std::shared_ptr<mc_image> chall_line, chall_aro, icon_smile, icon_sad, chall_play;
    std::shared_ptr<mc_player_levels> player;
    std::shared_ptr<mc_texto_myriad_25> txt_name;
    std::shared_ptr<mc_texto_myriad_40> txt_status;

protected:
    void on_added_to_stage() override;

private:
    // The opponent's photo in place of the ring and the face.
    void show_photo();

    void on_touch(engine::touch_event& e);
    void set_tint(std::uint32_t rgb);

    engine::value match_;
    std::uint32_t tint_ = tint_unset;
    row_tap tap_{menu_challenges_keys::scrolling_matches, menu_challenges_ids::pos_matches};
    bool your_turn_ = false;
    bool active_ = true;
};
