#include "display/elements/mc_item_achieve.hpp"

#include <algorithm>

#include "engine/bag.hpp"
#include "engine/runtime.hpp"
#include "events/GlobalObjects.hpp"
#include "managers/manager_achieves_ids.hpp"
#include "screens/zamp_achieve_ids.hpp"

namespace {

constexpr float name_y = -10, info_y = 30;
// The card's face inside its rim, relative to the row's middle: the picture is 140 high and its
// face, 130 high from 4 down with a rim 3 wide, leaves 5.5 above and 7.5 below. The texts keep
// a little more off the rim.
constexpr float face_top = -70 + 5.5f, face_bottom = 70 - 7.5f, rim_margin = 5;
// Between the title's letters and the description's.
constexpr float texts_gap = 4;

}  // namespace

mc_item_achieve::mc_item_achieve(float x, float y) {
    set_position(x, y);
}

void mc_item_achieve::on_added_to_stage() {
    bg = engine::make<mc_image>(0.0f, 0.0f, "achiv_item_bg", true);
    add_child(bg);
    trophy = engine::make<mc_image>(-225.0f, 0.0f, "icon_win_achieve", true);
    add_child(trophy);
    txt_name = engine::make<mc_texto_myriad_40>(50.0f, name_y);
    txt_name->set_txt_item_achieve_name();
    add_child(txt_name);
    txt_info = engine::make<mc_texto_myriad_30>(50.0f, info_y);
    txt_info->set_txt_item_achieve();
    add_child(txt_info);
    trophy->set_visible(false);
}

void mc_item_achieve::init(int n) {
    auto& datos = GlobalObjects::datos;
    trophy->set_visible(false);
    txt_name->set_texto(datos.get(engine::key(manager_achieves_keys::achieve_name_, n)));
    txt_info->set_texto(datos.get(engine::key(manager_achieves_keys::achieve_txt_, n)));
    lay_out_texts();
    if (datos.get_bool(engine::key(manager_achieves_keys::achieve_get_, n))) {
        trophy->set_visible(true);
        // Earned before the row was first filled: an old trophy that never pops.
        if (!init_boton) show_new_achieve = true;
        datos.set(zamp_achieve_keys::total_achievements, datos.get_int(zamp_achieve_keys::total_achievements) + 1);
    }
    init_boton = true;
    trophy->set_scale(1);
    if (datos.get_bool(manager_achieves_keys::player_new_achv) && !show_new_achieve && trophy->visible()) {
        show_new_achieve = true;
        trophy->set_scale(0);
        std::weak_ptr<mc_item_achieve> weak = std::static_pointer_cast<mc_item_achieve>(shared_from_this());
        engine::runtime::current().tweens().to(trophy, 0.6f, {{"scale", 1}},
                                               {.easing = engine::ease::elastic_out, .on_complete = [weak] {
                                                    if (auto row = weak.lock()) row->pulse();
                                                }});
    }
}

void mc_item_achieve::lay_out_texts() {
    txt_info->set_text_scale(1);
    if (txt_info->txt_campo->layout().lines_drawn <= 1) {
        txt_name->set_y(name_y);
        txt_info->set_y(info_y);
        return;
    }
    // A longer description: the title and it, one under the other, centred on the card's face,
    // the description drawn a little smaller, on the same lines, when both would not fit there
    // at full size.
    const float top = face_top + rim_margin, room = face_bottom - rim_margin - top;
    const float name_h = txt_name->txt_campo->text_height();
    float info_h = txt_info->txt_campo->text_height();
    if (name_h + texts_gap + info_h > room && info_h > 0) {
        const float scale = (room - name_h - texts_gap) / info_h;
        txt_info->set_text_scale(scale, true);
        info_h *= scale;
    }
    const float block_top = top + std::max(0.0f, room - name_h - texts_gap - info_h) / 2;
    txt_name->set_y(block_top + name_h / 2);
    txt_info->set_y(block_top + name_h + texts_gap + info_h / 2);
}

void mc_item_achieve::pulse() {
    // Each step asks first, so closing the screen ends the pulse after the step under way.
    if (!GlobalObjects::datos.get_bool(zamp_achieve_keys::achievements_on)) return;
    std::weak_ptr<mc_item_achieve> weak = std::static_pointer_cast<mc_item_achieve>(shared_from_this());
    auto& tweens = engine::runtime::current().tweens();
    // One round takes 1.1 s: 0.3 s down to half size, then 0.8 s back to full size, after which
    // the next round begins.
    tweens.to(trophy, 0.3f, {{"scale", 0.5f}},
              {.easing = engine::ease::expo_out, .on_complete = [weak] {
                   auto row = weak.lock();
                   if (!row || !GlobalObjects::datos.get_bool(zamp_achieve_keys::achievements_on)) return;
                   engine::runtime::current().tweens().to(row->trophy, 0.8f, {{"scale", 1}},
                                                          {.easing = engine::ease::elastic_out, .on_complete = [weak] {
                                                               if (auto r = weak.lock()) r->pulse();
                                                           }});
               }});
}
