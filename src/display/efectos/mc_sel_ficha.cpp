#include "display/efectos/mc_sel_ficha.hpp"

#include "events/EventCentral.hpp"

mc_sel_ficha::mc_sel_ficha() {
    set_touchable(false);
}

mc_sel_ficha::~mc_sel_ficha() {
    *alive_ = false;
}

void mc_sel_ficha::on_added_to_stage() {
    for (int i = 0; i < particle_count; ++i) {
        auto p = engine::make<mc_particula>(0, 0);
        add_child(p);
        particles.push_back(p);
    }
    std::weak_ptr<bool> alive = alive_;
    EventCentral::getInstance().addEventListener(ProjectEvent::EXPLODE_FICHA, [this, alive](const ProjectEvent& e) {
        auto a = alive.lock();
        if (a && *a) onExplode(e);
    });
}

void mc_sel_ficha::onExplode(const ProjectEvent& e) {
    set_position(static_cast<float>(e.param("posX").as_real()), static_cast<float>(e.param("posY").as_real()));
    for (auto& p : particles) p->init();
}
