/*
 * Draws the coin balance and rewrites it whenever an update_coins event arrives. The event is only
 * a signal: the number comes from the data bag, so a sender has to store the new balance first.
 */
#include "display/elements/mc_lives_coins.hpp"

#include "Main_ids.hpp"
#include "display/elements/mc_lives_coins_ids.hpp"
#include "events/EventCentral.hpp"
#include "events/GlobalObjects.hpp"
#include "events/listen.hpp"
#include "managers/manager_coins_ids.hpp"

void mc_lives_coins::on_added_to_stage() {
    // Both x positions count back from the right edge: a width of 654 puts the icon at 624.
    const auto w = static_cast<float>(GlobalObjects::datos.get_real(Main_keys::screenWidth));
    icon_coins = engine::make<mc_image>(w - 30, 0.0f, "icon_coins", true);
    add_child(icon_coins);
    txt_coins = engine::make<mc_texto_myriad_50>(w - 60, 1.0f);
    txt_coins->set_txt_coins();
    add_child(txt_coins);
    events::listen(ProjectEvent::LIVES_EVENT, this, [](mc_lives_coins& me, const ProjectEvent& e) {
        if (e.id_text() != mc_lives_coins_ids::update_coins) return;
        me.txt_coins->set_texto(std::to_string(GlobalObjects::datos.get_int(manager_coins_keys::coins)));
    });
}
