#include "display/efectos/mc_particula2.hpp"

#include "display/efectos/mc_particula.hpp"

mc_particula2::mc_particula2(float x, float y) {
    set_position(x, y);
    set_touchable(false);
    picture = engine::make<mc_image>(0, 0, "globos", true);
    picture->set_touchable(false);
    add_child(picture);
}

void mc_particula2::init() {
    std::weak_ptr<mc_particula2> self = std::static_pointer_cast<mc_particula2>(shared_from_this());
    start_particle_flight(*this, *picture, [self] {
        auto p = self.lock();
        if (!p) return;
        p->set_visible(false);
        // The picture goes; the shared ball texture stays with every other picture of it.
        if (p->picture) p->remove_child(p->picture);
        p->picture.reset();
        p->remove_from_parent();
    });
}
