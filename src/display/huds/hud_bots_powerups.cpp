/*
 * Builds the buttons and the badge of one slot when it joins the stage, and remembers what was
 * asked of it earlier. The setters store the kind, the count's kind or the badge state first and
 * touch the children only where they exist; `on_added_to_stage` then replays the stored values.
 * Enable and disable messages go through `set_kind_enabled`, which changes opacity and touch and
 * leaves visibility to `set_bot`.
 */
#include "display/huds/hud_bots_powerups.hpp"

#include <string>

#include "display/huds/hud_bots_powerups_ids.hpp"
#include "display/huds/hud_single_powerups_ids.hpp"
#include "events/EventCentral.hpp"
#include "events/GlobalObjects.hpp"
#include "events/listen.hpp"

hud_bots_powerups::hud_bots_powerups(int x, int y) {
    set_position(static_cast<float>(x), static_cast<float>(y));
}

void hud_bots_powerups::on_added_to_stage() {
    bot_time = engine::make<mc_boton>(0.0f, 0.0f, "bot_time", hud_single_powerups_ids::check_powerup_reset_time);
    bot_board = engine::make<mc_boton>(0.0f, 0.0f, "bot_board", hud_single_powerups_ids::check_powerup_add_board);
    bot_hint = engine::make<mc_boton>(0.0f, 0.0f, "bot_hint", hud_single_powerups_ids::check_powerup_hint);
    power_count = engine::make<mc_image>(-60.0f, 0.0f, "power_count", true);
    power_count->set_touchable(false);
    txt_count = engine::make<mc_texto_myriad_25>(-60.0f, 0.0f);
    txt_count->set_txt_pw();
    for (const engine::node_ptr& child :
         {engine::node_ptr(bot_time), engine::node_ptr(bot_board), engine::node_ptr(bot_hint),
          engine::node_ptr(power_count), engine::node_ptr(txt_count)})
        add_child(child);
    // Whatever was asked before the slot was built.
    set_bot(kind_);
    // Zero means no count was asked for yet, so the bag is not read for `powerup_0`.
    if (count_kind_) set_count(count_kind_);
    if (dot_)
        active_dot();
    else
        deactive_dot();

    events::listen(ProjectEvent::CHANGE_SCREEN, this, [](hud_bots_powerups& me, const ProjectEvent& e) {
        const std::string id = e.id_text();
        static const std::string on = hud_bots_powerups_ids::active_powerup_,
                                 off = hud_bots_powerups_ids::desactive_powerup_;
        // Exactly one character may follow the prefix: "active_powerup_2" is 15 + 1 long and gives
        // '2' - '0' = 2. A character other than 1 to 3 yields a kind for which `button` returns
        // null, so nothing happens.
        if (id.size() == on.size() + 1 && id.compare(0, on.size(), on) == 0)
            me.set_kind_enabled(id.back() - '0', true);
        else if (id.size() == off.size() + 1 && id.compare(0, off.size(), off) == 0)
            me.set_kind_enabled(id.back() - '0', false);
    });
}

std::shared_ptr<mc_boton> hud_bots_powerups::button(int kind) const {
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

void hud_bots_powerups::set_bot(int n) {
    kind_ = n;
    for (int k = 1; k <= 3; ++k)
        if (auto b = button(k)) b->set_visible(k == n);
}

// Here n picks the counter, not the number shown. The value is read once, so the call must be
// repeated after the bag changes.
void hud_bots_powerups::set_count(int n) {
    count_kind_ = n;
    if (txt_count)
        txt_count->set_texto(GlobalObjects::datos.get_int(engine::key(hud_single_powerups_keys::powerup_, n)));
}

void hud_bots_powerups::active_dot() {
    dot_ = true;
    if (power_count) power_count->set_visible(true);
    if (txt_count) txt_count->set_visible(true);
}

void hud_bots_powerups::deactive_dot() {
    dot_ = false;
    if (power_count) power_count->set_visible(false);
    if (txt_count) txt_count->set_visible(false);
}

void hud_bots_powerups::set_kind_enabled(int kind, bool on) {
    auto b = button(kind);
    if (!b) return;
    b->set_alpha(on ? 1.0f : dimmed);
    b->set_touchable(on);
}
