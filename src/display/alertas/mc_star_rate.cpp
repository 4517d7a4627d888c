/*
 * Lays empty star buttons under filled star pictures and shows as many pictures as the star
 * tapped. A tap sends the button's link on the shared channel, the listener here turns that id
 * back into a number, and choose() redraws the row before it passes the number on.
 */
#include "display/alertas/mc_star_rate.hpp"

#include <string>

#include "display/alertas/mc_ratebox_ids.hpp"
#include "display/alertas/mc_star_rate_ids.hpp"
#include "engine/bag.hpp"
#include "events/EventCentral.hpp"
#include "events/listen.hpp"

mc_star_rate::mc_star_rate(float x, float y) {
    set_position(x, y);
}

void mc_star_rate::on_added_to_stage() {
    for (int i = 0; i < 5; ++i) {
        const float sx = -200.0f + 100.0f * static_cast<float>(i);
        botones[i] =
            engine::make<mc_boton>(sx, 0.0f, "rate_star_0", engine::key(mc_star_rate_ids::bot_rat_star_, i + 1));
        add_child(botones[i]);
        stars[i] = engine::make<mc_image>(sx, 0.0f, "rate_star_1", true);
        // The filled star covers its button; untouchable, it lets a tap through, so the choice can
        // be changed.
        stars[i]->set_touchable(false);
        add_child(stars[i]);
    }
    const char* caption_names[5] = {"rate_txt_1", "rate_txt_2", "rate_txt_3", "rate_txt_4", "rate_txt_5"};
    for (int i = 0; i < 5; ++i) {
        captions[i] = engine::make<mc_image>(0.0f, 131.0f, caption_names[i], true);
        captions[i]->set_touchable(false);
        add_child(captions[i]);
    }
    // Needs both arrays filled, so it follows the two loops.
    stars_off();
    events::listen(ProjectEvent::CHANGE_SCREEN, this, [](mc_star_rate& me, const ProjectEvent& e) {
        const std::string id = e.id_text();
        for (int n = 1; n <= 5; ++n)
            if (id == engine::key(mc_star_rate_ids::bot_rat_star_, n)) me.choose(n);
    });
}

void mc_star_rate::stars_off() {
    for (int i = 0; i < 5; ++i) {
        stars[i]->set_visible(false);
        captions[i]->set_visible(false);
    }
}

bool mc_star_rate::star_on(int n) const {
    // The range test comes first and guards the index; the pictures exist once the row is on
    // stage.
    return n >= 1 && n <= 5 && stars[n - 1]->visible();
}

int mc_star_rate::caption_shown() const {
    for (int i = 0; i < 5; ++i)
        if (captions[i]->visible()) return i + 1;
    return 0;
}

// n must be 1 to 5, as the listener's loop ensures. For n = 3 it shows stars[0] to stars[2] and
// captions[2], and sends 3.
void mc_star_rate::choose(int n) {
    // Without this, going from 5 stars to 2 would leave three stars and the old caption showing.
    stars_off();
    for (int i = 0; i < n; ++i) stars[i]->set_visible(true);
    captions[n - 1]->set_visible(true);
    EventCentral::getInstance().send(ProjectEvent::CHANGE_SCREEN, mc_ratebox_ids::show_rate_box,
                                     {{mc_ratebox_fields::value, n}});
}
