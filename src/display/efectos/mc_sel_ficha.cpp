/*
 * Makes its particles on joining the stage, then reuses them for every EXPLODE_FICHA event.
 */
#include "display/efectos/mc_sel_ficha.hpp"

#include "display/elements/mc_ficha_physic_ids.hpp"
#include "events/EventCentral.hpp"
#include "events/listen.hpp"

mc_sel_ficha::mc_sel_ficha() {
    set_touchable(false);
}

mc_sel_ficha::~mc_sel_ficha() = default;

void mc_sel_ficha::on_added_to_stage() {
    for (int i = 0; i < particle_count; ++i) {
        auto p = engine::make<mc_particula>(0, 0);
        add_child(p);
        particles.push_back(p);
    }
    events::listen(ProjectEvent::EXPLODE_FICHA, this, &mc_sel_ficha::onExplode);
}

void mc_sel_ficha::onExplode(const ProjectEvent& e) {
    // The whole layer moves to the event's position, so a pick within 0.8 s of the last also cuts
    // the earlier burst short.
    set_position(static_cast<float>(e.param(mc_ficha_physic_fields::posX).as_real()),
                 static_cast<float>(e.param(mc_ficha_physic_fields::posY).as_real()));
    for (auto& p : particles) p->init();
}
