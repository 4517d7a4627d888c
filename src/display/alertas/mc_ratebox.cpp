/*
 * Builds a box with two backgrounds and four buttons, and turns ids heard on CHANGE_SCREEN into a
 * swing-in or an answer. The buttons hold no callbacks into the box: each sends its link on that
 * channel, and the listener's table picks the method for the ids it knows. The children are made
 * when the box joins the stage, and show_rate_box then chooses which of them are seen.
 */
#include "display/alertas/mc_ratebox.hpp"

#include <string_view>

#include "conect/mc_apprate_ids.hpp"
#include "display/alertas/mc_ratebox_ids.hpp"
#include "engine/runtime.hpp"
#include "events/EventCentral.hpp"
#include "events/GlobalObjects.hpp"
#include "events/id_table.hpp"
#include "events/listen.hpp"
#include "managers/manager_achieves_ids.hpp"
#include "managers/manager_shared_ids.hpp"

mc_ratebox::mc_ratebox(float x, float y) {
    set_position(x, y);
}

void mc_ratebox::on_added_to_stage() {
    box_low = engine::make<mc_image>(0.0f, 136.0f, "rate_2a", true);
    box_high = engine::make<mc_image>(0.0f, 136.0f, "rate_2b", true);
    hinge = engine::make<mc_image>(0.0f, 0.0f, "rate_hinge", true);
    bot_yes = engine::make<mc_boton>(-198.0f, 211.0f, "rate_bot_yes", mc_ratebox_ids::rate_and_achieves);
    bot_no = engine::make<mc_boton>(-32.0f, 211.0f, "rate_bot_no", mc_ratebox_ids::rate_bot_no);
    // This link has no row in the table below, so pressing the button does not run answer() and
    // the box records nothing.
    bot_may = engine::make<mc_boton>(165.0f, 211.0f, "rate_bot_may", manager_achieves_ids::set_achieves);
    bot_message = engine::make<mc_boton>(0.0f, 211.0f, "rate_bot_message", mc_ratebox_ids::rate_bot_message);
    for (auto n : {std::static_pointer_cast<engine::node>(box_low), std::static_pointer_cast<engine::node>(box_high),
                   std::static_pointer_cast<engine::node>(hinge), std::static_pointer_cast<engine::node>(bot_yes),
                   std::static_pointer_cast<engine::node>(bot_no), std::static_pointer_cast<engine::node>(bot_may),
                   std::static_pointer_cast<engine::node>(bot_message)})
        add_child(n);
    events::listen(ProjectEvent::CHANGE_SCREEN, this, [](mc_ratebox& me, const ProjectEvent& e) {
        static const events::id_table<mc_ratebox> table = {
            {mc_ratebox_ids::show_rate_box,
             [](mc_ratebox& box, const ProjectEvent& ev) {
                 box.show_rate_box(static_cast<int>(ev.param(mc_ratebox_fields::value).as_int()));
             }},
            {mc_ratebox_ids::rate_and_achieves,
             [](mc_ratebox& box, const ProjectEvent&) { box.answer(true, mc_apprate_ids::rate_app_game); }},
            {mc_ratebox_ids::rate_bot_no, [](mc_ratebox& box, const ProjectEvent&) { box.answer(true, nullptr); }},
            // Kept from the prompt for this run only: the next run asks again.
            {mc_ratebox_ids::rate_bot_message,
             [](mc_ratebox& box, const ProjectEvent&) { box.answer(false, mc_apprate_ids::message_us); }},
        };
        events::dispatch(table, me, e);
    });
}

void mc_ratebox::show_rate_box(int stars) {
    // Hiding both variants first lets a later call with another star count switch sides; the hinge
    // belongs to both and is left alone.
    for (auto* n : {static_cast<engine::node*>(box_low.get()), static_cast<engine::node*>(box_high.get()),
                    static_cast<engine::node*>(bot_yes.get()), static_cast<engine::node*>(bot_no.get()),
                    static_cast<engine::node*>(bot_may.get()), static_cast<engine::node*>(bot_message.get())})
        n->set_visible(false);
    set_visible(true);
    set_rotation(10);
    set_alpha(0);
    if (stars < 4) {
        box_low->set_visible(true);
        bot_message->set_visible(true);
    } else {
        box_high->set_visible(true);
        bot_yes->set_visible(true);
        bot_no->set_visible(true);
        bot_may->set_visible(true);
    }
    auto& tweens = engine::runtime::current().tweens();
    // A repeat call may come while the 2.5 s swing still runs; its tweens are dropped so they
    // don't pull against the new ones.
    tweens.kill_tweens_of(this);
    auto self = shared_from_this();
    tweens.to(self, 2.5f, {{"rotation", 0}}, {.easing = engine::ease::elastic_out});
    tweens.to(self, 0.5f, {{"alpha", 1}});
}

// Marks the prompt answered in the bag before sending anything, then sends the save request if
// asked, the follow-up id unless it is null, and set_achieves last. So rate_bot_no gives the save
// and set_achieves, while rate_bot_message gives message_us and set_achieves.
void mc_ratebox::answer(bool save, const char* then) {
    auto& bus = EventCentral::getInstance();
    GlobalObjects::datos.set(mc_ratebox_keys::player_rate_game, true);
    if (save) bus.send(ProjectEvent::SHARED_EVENT, manager_shared_ids::save_player_rate_game);
    if (then) bus.send(ProjectEvent::CHANGE_SCREEN, then);
    bus.send(ProjectEvent::CHANGE_SCREEN, manager_achieves_ids::set_achieves);
}
