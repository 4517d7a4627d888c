/*
 * Keeps the stored count of each power-up kind and turns a spend into messages for the rest of the
 * game. `spend` lowers a count, asks for the effect, greys buttons and reports the use, while
 * `add` only raises a count. Neither touches the badges or the save, so a caller follows them with
 * `show_counts`. The counts live in the shared bag and no state is held here.
 */
#include "display/huds/powerup_uses.hpp"

#include <string>
#include <utility>
#include <vector>

#include "conect/mc_flurry_ids.hpp"
#include "display/alertas/alert_game_ids.hpp"
#include "display/huds/hud_bots_powerups_ids.hpp"
#include "engine/runtime.hpp"
#include "events/EventCentral.hpp"
#include "managers/level_state.hpp"
#include "managers/manager_shared_ids.hpp"
#include "screens/zamp_game_single_ids.hpp"

namespace powerup_uses {

namespace {

using level_state::datos;

// By kind: the effect asked of the board, then the buttons greyed until the effect gives them back.
struct kind_ids {
    const char* effect;
    std::vector<const char*> greyed;
};
// Entry 0 is a filler so that the kind is the index. Nothing checks the range here, so callers
// must pass `valid_kind` first. The slow-down greys buttons 1 and 2, while the board greys only
// its own.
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

bool valid_kind(std::int64_t kind) {
    return kind >= 1 && kind <= 3;
}

constexpr float slide_seconds = 0.5f;

}  // namespace

bool spend(int n, std::string_view use_event) {
    if (!valid_kind(n)) return false;
    auto& d = datos();
    auto& bus = EventCentral::getInstance();
    const std::string key = engine::key("powerup_", n);
    const auto count = d.get_int(key);
    // With no use left the count stays as it is, and neither the effect nor the use event is sent.
    if (count <= 0) {
        bus.send(ProjectEvent::CHANGE_SCREEN, alert_game_ids::open_alert_powerups);
        return false;
    }
    // Stored before the effect is sent, so a handler that reads the count finds it already
    // lowered, for example from 3 to 2.
    d.set(key, count - 1);
    const auto& k = ids_of(n);
    bus.send(ProjectEvent::CHANGE_SCREEN, k.effect);
    // After the effect, so that a disable wins over any enable the effect itself sends.
    for (const char* id : k.greyed) bus.send(ProjectEvent::CHANGE_SCREEN, id);
    bus.send(ProjectEvent::FLURRY, mc_flurry_ids::set_flurry, {{"user_info", engine::key(use_event, n)}});
    return true;
}

// The count is added as given, with no upper limit: 2 stored and 5 added make 7.
bool add(std::int64_t kind, std::int64_t count) {
    if (!valid_kind(kind)) return false;
    const std::string key = engine::key("powerup_", kind);
    datos().set(key, datos().get_int(key) + count);
    return true;
}

// A null button is skipped, but the save is asked for regardless. `set_count` is handed the kind,
// not the number of uses.
void show_counts(const std::shared_ptr<hud_bots_powerups>& time, const std::shared_ptr<hud_bots_powerups>& board,
                 const std::shared_ptr<hud_bots_powerups>& hint) {
    const std::pair<const std::shared_ptr<hud_bots_powerups>*, int> by_kind[] = {{&time, 1}, {&board, 2}, {&hint, 3}};
    for (const auto& [slot, kind] : by_kind)
        if (*slot) (*slot)->set_count(kind);
    EventCentral::getInstance().send(ProjectEvent::SHARED_EVENT, manager_shared_ids::save_powewups);
}

// All three buttons must exist, as none is tested. Each is first put at `stowed_y`, so the later
// ones wait there during their delay; the slides end 0.5, 0.6 and 0.7 s after the call.
void slide_in(const std::shared_ptr<hud_bots_powerups>& time, const std::shared_ptr<hud_bots_powerups>& board,
              const std::shared_ptr<hud_bots_powerups>& hint, float stowed_y, float play_y) {
    auto& tw = engine::runtime::current().tweens();
    const std::pair<std::shared_ptr<hud_bots_powerups>, float> slides[] = {{time, 0.0f}, {board, 0.1f}, {hint, 0.2f}};
    for (const auto& [s, delay] : slides) {
        s->set_y(stowed_y);
        tw.to(s, slide_seconds, {{"y", play_y}}, {.delay = delay, .easing = engine::ease::back_out});
    }
}

}  // namespace powerup_uses
