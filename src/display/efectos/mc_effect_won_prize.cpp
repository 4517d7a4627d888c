#include "display/efectos/mc_effect_won_prize.hpp"

#include "events/EventCentral.hpp"
#include "events/GlobalObjects.hpp"

mc_effect_won_prize::mc_effect_won_prize()
    : mc_effect(static_cast<float>(GlobalObjects::datos.get_int("screenWidth")) / 2, 0.0f, "effect_won_prize",
                "particle_prize", shower_seconds) {}

void mc_effect_won_prize::on_added_to_stage() {
    mc_effect::on_added_to_stage();
    std::weak_ptr<node> self = shared_from_this();
    EventCentral::getInstance().addEventListener(ProjectEvent::WON_EFFECT, [this, self](const ProjectEvent&) {
        if (self.expired()) return;
        set_visible(true);
        init();
    });
}
