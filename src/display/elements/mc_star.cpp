/*
 * Both pictures lie on the same spot and each switch sets both visibilities, so exactly one shows
 * and is_on can read star_1 alone.
 */
#include "display/elements/mc_star.hpp"

mc_star::mc_star(float x, float y) {
    set_position(x, y);
    star_0 = engine::make<mc_image>(0.0f, 0.0f, "star_0", true);
    star_1 = engine::make<mc_image>(0.0f, 0.0f, "star_1", true);
    add_child(star_0);
    add_child(star_1);
    star_off();
}

void mc_star::star_on() {
    star_0->set_visible(false);
    star_1->set_visible(true);
}

void mc_star::star_off() {
    star_0->set_visible(true);
    star_1->set_visible(false);
}
