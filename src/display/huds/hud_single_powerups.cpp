/*
 * Runs the power-up bar of the single-player level and also credits the daily prize's power-ups.
 * Commands arrive through `on_command`, which picks the board each id belongs to and passes it on
 * to `check_powerup` for spending or `add_uses` for refilling; `powerup_uses` does the counting.
 * `reset` stows the slots, and `init` wakes them, slides them in and then applies the tutorial's
 * limits. On the first path the help pointer introduces the buttons one at a time.
 */
#include "display/huds/hud_single_powerups.hpp"

#include <string>
#include <string_view>

#include "Main_ids.hpp"
#include "display/huds/hud_single_powerups_ids.hpp"
#include "display/huds/powerup_uses.hpp"
#include "events/GlobalObjects.hpp"
#include "events/id_table.hpp"
#include "events/listen.hpp"
#include "managers/level_state.hpp"
#include "managers/manager_levels_ids.hpp"
#include "screens/zamp_game_prizes_ids.hpp"
#include "screens/zamp_game_single_ids.hpp"

namespace {

using level_state::datos;

}  // namespace

void hud_single_powerups::on_added_to_stage() {
    const auto w = static_cast<double>(datos().get_int(Main_keys::screenWidth));
    const auto h = static_cast<int>(datos().get_int(Main_keys::screenHeight));
    play_y_ = static_cast<float>(h - 70);
    stowed_y_ = static_cast<float>(h + 150);
    bot_hint = engine::make<hud_bots_powerups>(static_cast<int>(w / 2 - 240), h - 70);
    bot_time = engine::make<hud_bots_powerups>(static_cast<int>(w / 2 - 80), h - 70);
    bot_board = engine::make<hud_bots_powerups>(static_cast<int>(w / 2 + 80), h - 70);
    // Low enough that the bobbing pointer's tip comes down to its button's top edge.
    help = engine::make<mc_powerup_help>(0, h - 150);
    add_child(bot_hint);
    add_child(bot_time);
    add_child(bot_board);
    add_child(help);
    // The slots must already be on the stage here, since their buttons do not exist before that.
    bot_hint->set_bot(3);
    bot_time->set_bot(1);
    bot_board->set_bot(2);
    help->set_visible(false);

    events::listen(ProjectEvent::CHANGE_SCREEN, this, &hud_single_powerups::on_command);
}

// Kinds are numbered differently from the order on screen, where the hint comes first. Any other
// number gives null, as does every kind before the bar joins the stage.
std::shared_ptr<hud_bots_powerups> hud_single_powerups::slot(int kind) const {
    switch (kind) {
        case 1:
            return bot_time;
        case 2:
            return bot_board;
        case 3:
            return bot_hint;
        default:
            return nullptr;
    }
}

void hud_single_powerups::on_command(const ProjectEvent& e) {
    namespace ids = hud_single_powerups_ids;
    namespace fields = hud_single_powerups_fields;
    // Two ids add uses: `add_powerup` gives a fixed five of the kind in its `power` field, while
    // `add_prize_powerup` brings its own amount, so power 2 with count 3 adds three alphabet
    // boards.
    static const events::id_table<hud_single_powerups> table = {
        {ids::check_powerup_reset_time, [](hud_single_powerups& me, const ProjectEvent&) { me.check_powerup(1); }},
        {ids::check_powerup_add_board, [](hud_single_powerups& me, const ProjectEvent&) { me.check_powerup(2); }},
        {ids::check_powerup_hint, [](hud_single_powerups& me, const ProjectEvent&) { me.check_powerup(3); }},
        {ids::add_powerup,
         [](hud_single_powerups& me, const ProjectEvent& ev) {
             me.add_uses(static_cast<int>(ev.param(fields::power).as_int()), 5);
         }},
        {ids::add_prize_powerup,
         [](hud_single_powerups& me, const ProjectEvent& ev) {
             me.add_uses(static_cast<int>(ev.param(fields::power).as_int()), ev.param(fields::count).as_int());
         }},
    };
    // Each id is heard only on the board it names: the prize's own on the prize board, every
    // other on the single-player board.
    const char* board =
        e.id_text() == ids::add_prize_powerup ? zamp_game_prizes_ids::PRIZE : zamp_game_single_ids::SINGLE;
    if (datos().get_text(manager_levels_keys::board_type_game) != board) return;
    events::dispatch(table, *this, e);
}

// The badges are redrawn only when `powerup_uses::add` reports success.
void hud_single_powerups::add_uses(int kind, std::int64_t count) {
    if (powerup_uses::add(kind, count)) show_counts();
}

void hud_single_powerups::show_counts() {
    powerup_uses::show_counts(bot_time, bot_board, bot_hint);
}

void hud_single_powerups::check_powerup(int n) {
    if (n < 1 || n > 3) return;
    auto& d = datos();
    // Once the level is over nothing is spent and no refill panel opens: that panel would leave the
    // pause hand-back set and pause the next level on its first frame.
    if (d.get_bool(manager_levels_keys::game_end)) return;
    // Spending has to stay first in this condition. The tests after it only decide about the help,
    // and if one of them came earlier, no use would be spent on other paths.
    if (powerup_uses::spend(n, "LEVEL_USE_POWERUP_") && d.get_int(manager_levels_keys::current_path) == 1 && help) {
        const auto level = d.get_int(manager_levels_keys::current_level);
        // The help steps follow the order of the tutorial, not the kind numbers: the hint, kind 3,
        // is step 1. Each applies only on the level where `gate_tutorial` introduces that button.
        if (n == 3 && level == 1) help->show_help(1);
        if (n == 1 && level == 3) help->show_help(2);
        if (n == 2 && level == 6) help->show_help(3);
    }
    show_counts();
}

void hud_single_powerups::reset() {
    for (int k = 1; k <= 3; ++k)
        if (auto s = slot(k)) s->set_y(stowed_y_);
    if (help) help->set_visible(false);
}

// Tapping, opacity and badge change together, so a slot that looks grey cannot be tapped. This is
// the slot's own layer: if its kind is dimmed as well, the button shows at 0.5 x 0.5 = 0.25.
void hud_single_powerups::set_slot(hud_bots_powerups& s, bool on) {
    s.set_touchable(on);
    s.set_alpha(on ? 1.0f : hud_bots_powerups::dimmed);
    if (on)
        s.active_dot();
    else
        s.deactive_dot();
}

void hud_single_powerups::init() {
    // `help` is made after the slots, so once it exists `slot(k)` can be dereferenced here and in
    // `gate_tutorial`.
    if (!help) return;
    help->set_visible(false);
    // Every slot is switched on first, because an earlier tutorial level may have left some off.
    // The gating must therefore come after this loop, or its work would be undone.
    for (int k = 1; k <= 3; ++k) set_slot(*slot(k), true);
    show_counts();
    powerup_uses::slide_in(bot_time, bot_board, bot_hint, stowed_y_, play_y_);
    gate_tutorial();
}

void hud_single_powerups::gate_tutorial() {
    auto& d = datos();
    if (d.get_int(manager_levels_keys::current_path) != 1) return;
    const auto level = d.get_int(manager_levels_keys::current_level);
    // Beyond level 6, and on every other path, all three slots stay on as `init` left them.
    if (level < 1 || level > 6) return;
    for (int k = 1; k <= 3; ++k) set_slot(*slot(k), false);
    // Introduced one by one: the hint first, then the slow-down, then the alphabet board.
    set_slot(*bot_hint, true);
    // Level 2 offers the hint alone, level 4 the hint and the slow-down, level 6 all three.
    if (level >= 3) set_slot(*bot_time, true);
    if (level == 6) set_slot(*bot_board, true);
    // The pointer is placed over the button that is new on this level. On levels 2, 4 and 5
    // nothing is new, so it stays hidden as `init` left it.
    if (level == 1) help->init(static_cast<int>(bot_hint->x()));
    if (level == 3) help->init(static_cast<int>(bot_time->x()));
    if (level == 6) help->init(static_cast<int>(bot_board->x()));
}

// `hud_single` calls this at the level end, so the pointer does not outlast play.
void hud_single_powerups::help_off() {
    if (help) help->help_off();
}
