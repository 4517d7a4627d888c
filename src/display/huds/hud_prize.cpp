/*
 * Shows the day's reward, the five letters and the coins, and turns each prize reported by a cell
 * into a credit. `init` prepares a deal; each event then runs `set_letter_prize_bonus`, which
 * marks the slot, adds coins to the bag and tests whether the game is over. `prize_played` closes
 * the deal once, guarded by `ended_`, and moves on to the next day. The results travel through the
 * bag, so values are written there before the messages that announce them.
 */
#include "display/huds/hud_prize.hpp"

#include "Main_ids.hpp"
#include "display/alertas/alert_game_ids.hpp"
#include "display/huds/hud_prize_ids.hpp"
#include "display/huds/hud_single_powerups_ids.hpp"
#include "engine/runtime.hpp"
#include "events/EventCentral.hpp"
#include "events/GlobalObjects.hpp"
#include "events/listen.hpp"
#include "managers/manager_coins_ids.hpp"
#include "managers/manager_shared_ids.hpp"

namespace {

constexpr const char* bonus_letters[5] = {"B", "O", "N", "U", "S"};

// Zero means the text is no coin prize, which is the answer for the letters and for unknown text.
int coin_value(const std::string& prize) {
    if (prize == "$25") return 25;
    if (prize == "$50") return 50;
    if (prize == "$100") return 100;
    return 0;
}

}  // namespace

// Day 7 reads the last entry, and a day outside 1 to 7 falls back to day 1. Entries with zero
// coins are paid in another form: the "9" of day 4 is three power-ups of each of the three kinds.
const hud_prize::day_bonus& hud_prize::bonus_of_day(std::int64_t day) {
    static const day_bonus table[7] = {{250, 1, "250"}, {0, 2, "3"},  {500, 1, "500"}, {0, 2, "9"},
                                       {750, 1, "750"}, {0, 2, "15"}, {0, 3, "1"}};
    return table[day >= 1 && day <= 7 ? day - 1 : 0];
}

void hud_prize::on_added_to_stage() {
    auto& d = GlobalObjects::datos;
    const float w = static_cast<float>(d.get_int(Main_keys::screenWidth)),
                h = static_cast<float>(d.get_int(Main_keys::screenHeight));
    banner_bg = engine::make<mc_image>(-5.0f, 0.0f, "banner_bg", false);
    banner_bg->Imagen->set_width(w + 10);
    add_child(banner_bg);
    banner_txt = engine::make<mc_image>(0.0f, 0.0f, "banner_txt", false);
    banner_txt->set_x((w - banner_txt->Imagen->frame_width()) / 2);
    add_child(banner_txt);
    static constexpr const char* names[7] = {"txt_win_1", "txt_win_2", "txt_win_3", "txt_win_4",
                                             "txt_win_5", "txt_win_6", "txt_win_7"};
    for (std::size_t i = 0; i < txt_win.size(); ++i) {
        // All seven texts share one place, so `init` must leave just the one of the day visible.
        txt_win[i] = engine::make<mc_image>(w / 2 + 200, 100.0f, names[i], true);
        add_child(txt_win[i]);
    }
    footer = engine::make<mc_rectangle>(0.0f, h - 144, w, 144.0f, 0xECF0F1);
    add_child(footer);
    constexpr float xs[5] = {60, 158, 256, 354, 452};
    for (std::size_t i = 0; i < letters.size(); ++i) {
        letters[i] = engine::make<mc_item_prize_bonus>(xs[i], h - 72);
        add_child(letters[i]);
    }
    coins = engine::make<mc_item_prize_coins>(w - 70, h - 72);
    add_child(coins);
    effect_coins = engine::make<mc_effect_coins>(0.0f, 0.0f);
    add_child(effect_coins);

    events::listen(ProjectEvent::CHANGE_SCREEN, this, &hud_prize::on_change_screen);
}

void hud_prize::on_change_screen(const ProjectEvent& e) {
    // No guard: the cells are the only senders.
    if (e.id_text() == hud_prize_ids::set_letter_prize_bonus)
        set_letter_prize_bonus(e.param(hud_prize_fields::letter).as_text());
}

void hud_prize::init() {
    auto& d = GlobalObjects::datos;
    const auto day = d.get_int(hud_prize_keys::bonus_day, 1);
    for (std::size_t i = 0; i < txt_win.size(); ++i) txt_win[i]->set_visible(static_cast<std::int64_t>(i + 1) == day);
    for (std::size_t i = 0; i < letters.size(); ++i) {
        // A pop left from the last deal is killed before the scale is restored, or it would keep
        // changing the scale.
        engine::runtime::current().tweens().kill_tweens_of(letters[i].get());
        letters[i]->set_scale(1);
        letters[i]->init(bonus_letters[i]);
    }
    engine::runtime::current().tweens().kill_tweens_of(coins.get());
    coins->set_scale(1);
    coins->init();
    ended_ = false;
}

void hud_prize::pop(const std::shared_ptr<engine::node>& slot) {
    slot->set_scale(0);
    engine::runtime::current().tweens().to(slot, 1.0f, {{"scale", 1.0f}}, {.easing = engine::ease::elastic_out});
    // The slot and the effect are both children of this node, so the position can be copied as it
    // is.
    effect_coins->set_position(slot->x(), slot->y());
}

void hud_prize::set_letter_prize_bonus(const std::string& letter) {
    auto& d = GlobalObjects::datos;
    // Cleared at each credit and set again below only when all five letters are won.
    d.set(hud_prize_keys::winner_of_bonus, false);
    std::shared_ptr<engine::node> changed;
    for (std::size_t i = 0; i < letters.size(); ++i)
        if (letter == bonus_letters[i]) {
            letters[i]->set_prize();
            effect_coins->init();
            changed = letters[i];
        }
    if (const int value = coin_value(letter); value > 0) {
        d.set(hud_prize_keys::prize_coins_get, d.get_int(hud_prize_keys::prize_coins_get) + value);
        coins->set_prize();
        effect_coins->init();
        changed = coins;
    }
    if (changed) pop(changed);

    // The end is tested even if the text matched neither a letter nor a coin, because the touched
    // cells count as well.
    bool all = true;
    for (auto& l : letters) all = all && l->win_prize;
    // The full word is tested before the cell count, so a fifth letter found in the eighth cell
    // still earns the bonus. On day 3 with $50 already won, the tally becomes 50 + 500 = 550.
    if (all) {
        d.set(hud_prize_keys::winner_of_bonus, true);
        const auto& b = bonus_of_day(d.get_int(hud_prize_keys::bonus_day, 1));
        d.set(hud_prize_keys::show_icon_prize, b.icon);
        d.set(hud_prize_keys::prize_coins_get, d.get_int(hud_prize_keys::prize_coins_get) + b.coins);
        prize_played();
    } else if (d.get_int(hud_prize_keys::items_scratchs) > 7) {
        d.set(hud_prize_keys::show_icon_prize, 1);
        prize_played();
    }
}

void hud_prize::prize_played() {
    if (ended_) return;
    // Set before the callback and the messages, so a call that comes back here from one of them
    // returns at once.
    ended_ = true;
    if (on_end) on_end();
    auto& d = GlobalObjects::datos;
    auto& bus = EventCentral::getInstance();
    const auto day = d.get_int(hud_prize_keys::bonus_day, 1);
    // `prize_day` keeps the day just played while `bonus_day` moves on, from 7 back to 1. Both are
    // in the bag before the save is requested.
    d.set(hud_prize_keys::prize_day, day);
    d.set(hud_prize_keys::play_for_bonus, true);
    d.set(hud_prize_keys::bonus_day, day >= 7 ? 1 : day + 1);
    bus.send(ProjectEvent::SHARED_EVENT, manager_shared_ids::save_time_daily);
    bus.send(ProjectEvent::CHANGE_SCREEN, manager_coins_ids::gana_coins,
             {{manager_coins_fields::gana, d.get_int(hud_prize_keys::prize_coins_get)}});
    bus.send(ProjectEvent::CHANGE_SCREEN, alert_game_ids::open_alert_fin_prize);
    // This uses the day read above, since `bonus_day` has already moved on. The counts 1, 3 and 5,
    // given for each of three kinds, make the 3, 9 and 15 of `bonus_of_day`.
    if (day == 2 || day == 4 || day == 6) {
        const int count = day == 2 ? 1 : day == 4 ? 3 : 5;
        for (int power = 1; power <= 3; ++power)
            bus.send(ProjectEvent::CHANGE_SCREEN, hud_single_powerups_ids::add_prize_powerup,
                     {{hud_single_powerups_fields::power, power}, {hud_single_powerups_fields::count, count}});
    }
}
