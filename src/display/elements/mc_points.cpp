/*
 * Plays a points pop-up as three timed tweens on one label. The value is read from the data bag,
 * so word_points must be stored before set_points is called.
 */
#include "display/elements/mc_points.hpp"

#include "Main_ids.hpp"
#include "engine/runtime.hpp"
#include "events/GlobalObjects.hpp"
#include "managers/manager_levels_ids.hpp"

mc_points::mc_points() {
    set_touchable(false);
    txt_points = engine::make<mc_texto_myriad_200>(0.0f, 0.0f);
    txt_points->set_txt_points_globo();
    txt_points->set_color(0xFFFFFF);
    add_child(txt_points);
}

void mc_points::set_points() {
    auto& d = GlobalObjects::datos;
    const auto w = static_cast<float>(d.get_real(Main_keys::screenWidth));
    txt_points->set_texto("+" + std::to_string(d.get_int(manager_levels_keys::word_points)));
    set_visible(true);
    // The tweens give only end values, so each start value is set here first.
    txt_points->set_scale(0);
    txt_points->set_alpha(0);
    txt_points->set_position(w / 2, 130);
    auto& tw = engine::runtime::current().tweens();
    tw.to(txt_points, 0.3f, {{"scale", 1.0f}, {"alpha", 1.0f}});
    tw.to(txt_points, 0.5f, {{"y", 90.0f}}, {.delay = 0.2f});
    std::weak_ptr<node> self = shared_from_this();
    // The rise runs from 0.2 to 0.7 s, so y is free again when the flight begins at 0.8 s; the
    // pop-up ends at 1.2 s.
    tw.to(txt_points, 0.4f, {{"x", w - 40}, {"y", 220.0f}, {"scale", 0.0f}},
          {.delay = 0.8f, .easing = engine::ease::sine_in, .on_complete = [self] {
               if (auto s = self.lock()) s->set_visible(false);
           }});
}
