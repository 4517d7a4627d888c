/*
 * Builds one selector item from stacked pictures and switches their visibility by path number and
 * lock state. The children are made when the item joins the stage; init then assigns the number
 * and may run again to refresh lock and progress. A tap changes nothing by itself: it sends
 * SET_PATH, which every staged item hears, so the old selection clears itself while the chosen
 * item marks itself and opens its levels. Lock flags and the first-selection flag live in the
 * shared bag.
 */
#include "menus/mc_item_paths.hpp"

#include "display/alertas/alert_game_ids.hpp"
#include "engine/bag.hpp"
#include "events/EventCentral.hpp"
#include "events/GlobalObjects.hpp"
#include "events/listen.hpp"
#include "managers/manager_coins_ids.hpp"
#include "managers/manager_sound_ids.hpp"
#include "menus/menu_levels_path_ids.hpp"
#include "menus/menu_paths_ids.hpp"
#include "screens/zamp_home_ids.hpp"
#include "screens/zamp_levels_ids.hpp"

namespace {

bool path_locked(int k) {
    return GlobalObjects::datos.get_bool(engine::key(manager_coins_keys::path_locked_, k));
}

// Only paths 2 to 4 have a type to unlock; any other number gives an empty text.
const char* item_type_of(int k) {
    switch (k) {
        case 2:
            return zamp_home_ids::SCRAMBLE;
        case 3:
            return zamp_home_ids::WRAPUP;
        case 4:
            return zamp_home_ids::THEME;
        default:
            return "";
    }
}

}  // namespace

mc_item_paths::mc_item_paths(float x, float y) {
    set_position(x, y);
}

void mc_item_paths::on_added_to_stage() {
    // Added first, so the mark is drawn behind the pictures that follow.
    select_mark = engine::make<mc_image>(-2.0f, 5.0f, "bot_path_select", true);
    select_mark->set_visible(false);
    add_child(select_mark);
    path_pictures = {
        engine::make<mc_image>(0.0f, 0.0f, "bot_path_1", true), engine::make<mc_image>(0.0f, 0.0f, "bot_path_2", true),
        engine::make<mc_image>(0.0f, 0.0f, "bot_path_3", true), engine::make<mc_image>(0.0f, 0.0f, "bot_path_4", true),
        engine::make<mc_image>(0.0f, 0.0f, "bot_path_5", true)};
    for (auto& p : path_pictures) {
        p->set_visible(false);
        add_child(p);
    }
    lock_pictures = {engine::make<mc_image>(0.0f, 0.0f, "bot_path_2_lock", true),
                     engine::make<mc_image>(0.0f, 0.0f, "bot_path_3_lock", true),
                     engine::make<mc_image>(0.0f, 0.0f, "bot_path_4_lock", true)};
    for (auto& p : lock_pictures) {
        p->set_visible(false);
        add_child(p);
    }
    meter = engine::make<mc_meter_path>();
    // Starts half a track to the left, which centres the meter under the item's origin.
    meter->set_position(-meter->track_width() / 2, 33.0f);
    add_child(meter);

    add_touch_listener([this](engine::touch_event& e) { on_touch(e); });
    events::listen(ProjectEvent::SET_PATH, this,
                   [](mc_item_paths& me, const ProjectEvent& e) { me.on_set_path(static_cast<int>(e.id().as_int())); });
}

void mc_item_paths::init(int i) {
    if (!meter) return;  // not built before it reaches the stage
    id_ = i;
    // Hiding everything first lets a repeated call show a changed lock state. The selection mark
    // is left out, so a refresh keeps the player's choice.
    meter->set_visible(false);
    for (auto& p : path_pictures) p->set_visible(false);
    for (auto& p : lock_pictures) p->set_visible(false);
    // Item numbers start at 1, one above the picture's index. Items from 5 up share the last
    // picture and show no meter.
    if (i < 5) {
        path_pictures[static_cast<std::size_t>(i - 1)]->set_visible(true);
        meter->set_visible(true);
    } else {
        path_pictures[4]->set_visible(true);
    }
    // The locks start at path 2, hence the different offsets: path 3 uses picture 2 and lock 1,
    // and exactly one of them shows.
    if (i >= 2 && i <= 4) {
        const bool locked = path_locked(i);
        path_pictures[static_cast<std::size_t>(i - 1)]->set_visible(!locked);
        lock_pictures[static_cast<std::size_t>(i - 2)]->set_visible(locked);
    }
    auto& datos = GlobalObjects::datos;
    // Once per run the first item initialised takes the selection; afterwards it stays where the
    // player put it.
    if (!datos.get_bool(menu_paths_keys::path_item_activo)) {
        datos.set(menu_paths_keys::path_item_activo, true);
        select_mark->set_visible(true);
        selected_ = true;
    }
    meter->set_tint(meter_path_colour(i));
    meter->set_progress(i);
}

void mc_item_paths::on_touch(engine::touch_event& e) {
    // Lifted off the item, the finger chose nothing.
    if (tap_.follow(e, *this) != row_touch::tapped || id_ >= 5 || selected_ || !e.over(*this)) return;
    auto& bus = EventCentral::getInstance();
    bus.send(ProjectEvent::SET_PATH, id_);
    bus.send(ProjectEvent::SOUNDS_ACTIONS, manager_sound_ids::click);
}

void mc_item_paths::on_set_path(int k) {
    if (!select_mark) return;
    // A locked path leaves the current selection alone on all items. Only the item with that
    // number asks for the unlock alert, so it opens once, with the item type already in the bag.
    if (path_locked(k)) {
        if (id_ != k) return;
        GlobalObjects::datos.set(zamp_home_keys::unlock_item_type, item_type_of(k));
        EventCentral::getInstance().send(ProjectEvent::CHANGE_SCREEN, alert_game_ids::open_unlock);
        return;
    }
    // Every item clears its mark before the match is tested, which leaves at most one selected.
    select_mark->set_visible(false);
    selected_ = false;
    if (id_ == k) {
        select_mark->set_visible(true);
        selected_ = true;
        EventCentral::getInstance().send(ProjectEvent::CHANGE_SCREEN, zamp_levels_ids::open_level_path,
                                         {{zamp_levels_fields::value, k}});
    }
}
