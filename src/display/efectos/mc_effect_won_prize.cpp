/*
 * Turns each WON_EFFECT event into a new run of the emitter its base class builds.
 */
#include "display/efectos/mc_effect_won_prize.hpp"

#include "Main_ids.hpp"
#include "events/EventCentral.hpp"
#include "events/GlobalObjects.hpp"
#include "events/listen.hpp"

mc_effect_won_prize::mc_effect_won_prize()
    : mc_effect(static_cast<float>(GlobalObjects::datos.get_int(Main_keys::screenWidth)) / 2, 0.0f, "effect_won_prize",
                "particle_prize", shower_seconds) {}

void mc_effect_won_prize::on_added_to_stage() {
    // The base creates the emitter here; without it init would do nothing.
    mc_effect::on_added_to_stage();
    events::listen(ProjectEvent::WON_EFFECT, this, [](mc_effect_won_prize& me, const ProjectEvent&) {
        // The node may have been hidden since the last shower.
        me.set_visible(true);
        me.init();
    });
}
