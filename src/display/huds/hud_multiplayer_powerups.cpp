/*
 * Turns the power-up ids heard on CHANGE_SCREEN into changes of the stored counts, by way of
 * `powerup_uses`, and redraws the badges afterwards. The three slots are made when the bar joins
 * the stage; `reset` drops them below the screen and `init` slides them up again. Until then the
 * slots are null, and both methods do nothing.
 */
#include "display/huds/hud_multiplayer_powerups.hpp"

#include <string_view>

#include "Main_ids.hpp"
#include "display/huds/hud_multiplayer_ids.hpp"
#include "display/huds/hud_single_powerups_ids.hpp"
#include "display/huds/powerup_uses.hpp"
#include "events/GlobalObjects.hpp"
#include "events/id_table.hpp"
#include "events/listen.hpp"
#include "managers/manager_levels_ids.hpp"
#include "screens/zamp_game_multiplayer_ids.hpp"

namespace {

engine::bag& datos() {
    return GlobalObjects::datos;
}

}  // namespace

void hud_multiplayer_powerups::on_added_to_stage() {
    const auto w = static_cast<int>(datos().get_int(Main_keys::screenWidth));
    const auto h = static_cast<int>(datos().get_int(Main_keys::screenHeight));
    play_y_ = static_cast<float>(h - 70);
    stowed_y_ = static_cast<float>(h + 150);
    // The slots stand 160 apart, and the pause button of `hud_multiplayer` takes the next place.
    // On a 640-wide stage they are at 80, 240 and 400, with pause at 560.
    bot_hint = engine::make<hud_bots_powerups>(w / 2 - 240, h - 70);
    bot_time = engine::make<hud_bots_powerups>(w / 2 - 80, h - 70);
    bot_board = engine::make<hud_bots_powerups>(w / 2 + 80, h - 70);
    add_child(bot_hint);
    add_child(bot_time);
    add_child(bot_board);
    // A slot has no buttons before it joins the stage, so its kind is chosen only after
    // `add_child`.
    bot_hint->set_bot(3);
    bot_time->set_bot(1);
    bot_board->set_bot(2);
    events::listen(ProjectEvent::CHANGE_SCREEN, std::static_pointer_cast<hud_multiplayer_powerups>(shared_from_this()),
                   &hud_multiplayer_powerups::on_command);
}

// The array follows the kind numbers, not the order on screen: kind 1 is the middle slot, kind 3
// the leftmost.
std::shared_ptr<hud_bots_powerups> hud_multiplayer_powerups::slot(int kind) const {
    const std::shared_ptr<hud_bots_powerups>* by_kind[] = {&bot_time, &bot_board, &bot_hint};
    return kind >= 1 && kind <= 3 ? *by_kind[kind - 1] : nullptr;
}

void hud_multiplayer_powerups::on_command(const ProjectEvent& e) {
    // The table is built once and shared by every instance, so its handlers receive the bar as an
    // argument and capture nothing.
    static const events::id_table<hud_multiplayer_powerups> table = {
        {hud_single_powerups_ids::check_powerup_reset_time,
         [](hud_multiplayer_powerups& b, const ProjectEvent&) { b.check_powerup(1); }},
        {hud_single_powerups_ids::check_powerup_add_board,
         [](hud_multiplayer_powerups& b, const ProjectEvent&) { b.check_powerup(2); }},
        {hud_single_powerups_ids::check_powerup_hint,
         [](hud_multiplayer_powerups& b, const ProjectEvent&) { b.check_powerup(3); }},
        {hud_single_powerups_ids::add_powerup,
         [](hud_multiplayer_powerups& b, const ProjectEvent& ev) {
             if (powerup_uses::add(ev.param(hud_single_powerups_fields::power).as_int(), 5)) b.show_counts();
         }},
    };
    // The single-player bar answers these same ids and both draw on the same counts. Without this
    // test one tap could be charged by each of them.
    if (datos().get_text(manager_levels_keys::board_type_game) != zamp_game_multiplayer_ids::MULTIPLAYER) return;
    events::dispatch(table, *this, e);
}

// The badges are redrawn whether or not a use was spent.
void hud_multiplayer_powerups::check_powerup(int n) {
    if (n < 1 || n > 3) return;
    powerup_uses::spend(n, hud_multiplayer_ids::MATCH_USE_POWERUP_);
    show_counts();
}

void hud_multiplayer_powerups::show_counts() {
    powerup_uses::show_counts(bot_time, bot_board, bot_hint);
}

void hud_multiplayer_powerups::reset() {
    for (int k = 1; k <= 3; ++k)
        if (auto s = slot(k)) s->set_y(stowed_y_);
}

// The three slots are made together, so testing one covers all. The counts are refreshed before
// the slide, so the buttons come up with current figures.
void hud_multiplayer_powerups::init() {
    if (!bot_time) return;
    show_counts();
    powerup_uses::slide_in(bot_time, bot_board, bot_hint, stowed_y_, play_y_);
}
