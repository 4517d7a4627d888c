#include "display/huds/hud_multiplayer_powerups.hpp"

#include <string_view>
#include <unordered_map>
#include <vector>

#include "Main_ids.hpp"
#include "conect/mc_flurry_ids.hpp"
#include "display/alertas/alert_game_ids.hpp"
#include "display/huds/hud_bots_powerups_ids.hpp"
#include "display/huds/hud_multiplayer_ids.hpp"
#include "display/huds/hud_single_powerups_ids.hpp"
#include "engine/runtime.hpp"
#include "events/EventCentral.hpp"
#include "events/GlobalObjects.hpp"
#include "events/listen.hpp"
#include "managers/manager_levels_ids.hpp"
#include "managers/manager_shared_ids.hpp"
#include "screens/zamp_game_multiplayer_ids.hpp"
#include "screens/zamp_game_single_ids.hpp"

namespace {

engine::bag& datos() {
    return GlobalObjects::datos;
}

// By kind: the effect asked of the board, then the buttons greyed until the effect gives them back.
struct kind_ids {
    const char* effect;
    std::vector<const char*> greyed;
};
const kind_ids& ids_of(int kind) {
    static const kind_ids table[] = {
        {"", {}},
        {zamp_game_single_ids::powerup_reset_time,
         {hud_bots_powerups_ids::desactive_powerup_1, hud_bots_powerups_ids::desactive_powerup_2}},
        {zamp_game_single_ids::powerup_add_board, {hud_bots_powerups_ids::desactive_powerup_2}},
        {zamp_game_single_ids::powerup_set_hint, {hud_bots_powerups_ids::desactive_powerup_3}},
    };
    return table[kind];
}

constexpr float slide_s = 0.5f;

}  // namespace

void hud_multiplayer_powerups::on_added_to_stage() {
    const auto w = static_cast<int>(datos().get_int(Main_keys::screenWidth));
    const auto h = static_cast<int>(datos().get_int(Main_keys::screenHeight));
    play_y_ = static_cast<float>(h - 70);
    stowed_y_ = static_cast<float>(h + 150);
    bot_hint = engine::make<hud_bots_powerups>(w / 2 - 240, h - 70);
    bot_time = engine::make<hud_bots_powerups>(w / 2 - 80, h - 70);
    bot_board = engine::make<hud_bots_powerups>(w / 2 + 80, h - 70);
    add_child(bot_hint);
    add_child(bot_time);
    add_child(bot_board);
    bot_hint->set_bot(3);
    bot_time->set_bot(1);
    bot_board->set_bot(2);
    events::listen(ProjectEvent::CHANGE_SCREEN, std::static_pointer_cast<hud_multiplayer_powerups>(shared_from_this()),
                   &hud_multiplayer_powerups::on_command);
}

std::shared_ptr<hud_bots_powerups> hud_multiplayer_powerups::slot(int kind) const {
    const std::shared_ptr<hud_bots_powerups>* by_kind[] = {&bot_time, &bot_board, &bot_hint};
    return kind >= 1 && kind <= 3 ? *by_kind[kind - 1] : nullptr;
}

void hud_multiplayer_powerups::on_command(const ProjectEvent& e) {
    using handler = void (*)(hud_multiplayer_powerups&, const ProjectEvent&);
    static const std::unordered_map<std::string_view, handler> table = {
        {hud_single_powerups_ids::check_powerup_reset_time,
         [](hud_multiplayer_powerups& b, const ProjectEvent&) { b.check_powerup(1); }},
        {hud_single_powerups_ids::check_powerup_add_board,
         [](hud_multiplayer_powerups& b, const ProjectEvent&) { b.check_powerup(2); }},
        {hud_single_powerups_ids::check_powerup_hint,
         [](hud_multiplayer_powerups& b, const ProjectEvent&) { b.check_powerup(3); }},
        {hud_single_powerups_ids::add_powerup,
         [](hud_multiplayer_powerups& b, const ProjectEvent& ev) {
             const auto kind = ev.param(hud_single_powerups_fields::power).as_int();
             if (kind < 1 || kind > 3) return;
             const std::string key = engine::key(hud_single_powerups_keys::powerup_, kind);
             datos().set(key, datos().get_int(key) + 5);
             b.show_counts();
         }},
    };
    if (datos().get_text(manager_levels_keys::board_type_game) != zamp_game_multiplayer_ids::MULTIPLAYER) return;
    if (auto it = table.find(e.id_text()); it != table.end()) it->second(*this, e);
}

void hud_multiplayer_powerups::check_powerup(int n) {
    if (n < 1 || n > 3) return;
    auto& d = datos();
    auto& bus = EventCentral::getInstance();
    const std::string key = engine::key(hud_single_powerups_keys::powerup_, n);
    const auto count = d.get_int(key);
    if (count > 0) {
        d.set(key, count - 1);
        const auto& k = ids_of(n);
        bus.send(ProjectEvent::CHANGE_SCREEN, k.effect);
        // After the effect, so that a disable wins over any enable the effect itself sends.
        for (const char* id : k.greyed) bus.send(ProjectEvent::CHANGE_SCREEN, id);
        bus.send(ProjectEvent::FLURRY, mc_flurry_ids::set_flurry,
                 {{mc_flurry_fields::user_info, engine::key(hud_multiplayer_ids::MATCH_USE_POWERUP_, n)}});
    } else {
        bus.send(ProjectEvent::CHANGE_SCREEN, alert_game_ids::open_alert_powerups);
    }
    show_counts();
}

void hud_multiplayer_powerups::show_counts() {
    for (int k = 1; k <= 3; ++k)
        if (auto s = slot(k)) s->set_count(k);
    EventCentral::getInstance().send(ProjectEvent::SHARED_EVENT, manager_shared_ids::save_powewups);
}

void hud_multiplayer_powerups::reset() {
    for (int k = 1; k <= 3; ++k)
        if (auto s = slot(k)) s->set_y(stowed_y_);
}

void hud_multiplayer_powerups::init() {
    if (!bot_time) return;
    show_counts();
    auto& tw = engine::runtime::current().tweens();
    const std::pair<std::shared_ptr<hud_bots_powerups>, float> slides[] = {
        {bot_time, 0.0f}, {bot_board, 0.1f}, {bot_hint, 0.2f}};
    for (const auto& [s, delay] : slides) {
        s->set_y(stowed_y_);
        tw.to(s, slide_s, {{"y", play_y_}}, {.delay = delay, .easing = engine::ease::back_out});
    }
}
