/*
 * Builds a touch-transparent bar under its text; starting at -1 with width w + 2, the picture
 * overhangs the screen width by 1 on both sides.
 */
#include "display/elements/mc_boxalert.hpp"

#include "Main_ids.hpp"
#include "events/GlobalObjects.hpp"

mc_boxalert::mc_boxalert(float x, float y) {
    set_position(x, y);
    set_touchable(false);
    const auto w = static_cast<float>(GlobalObjects::datos.get_real(Main_keys::screenWidth));
    box_alert = engine::make<mc_image>(-1.0f, -5.0f, "box_alert", false);
    box_alert->set_width(w + 2);
    txt_level = engine::make<mc_texto_myriad_40>(w / 2, 35.0f);
    txt_level->set_txt_alert();
    add_child(box_alert);
    add_child(txt_level);
}
