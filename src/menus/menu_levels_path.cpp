/*
 * Lays out one path's level buttons on a tall scrolling map and moves the view and the pictures
 * over it. build makes the parts once; each init refreshes the buttons, reads back from the bag
 * what they found, and then places the view, glides it in or hands over to advance. Friends'
 * progress arrives by event, is kept for check_pos_friend and becomes pictures beside the buttons.
 * The bag carries the state shared with the buttons, so the order of writes and reads in init
 * matters.
 */
#include "menus/menu_levels_path.hpp"

#include <algorithm>
#include <cmath>

#include "Main_ids.hpp"
#include "conect/mc_app42_ids.hpp"
#include "conect/mc_facebook_ids.hpp"
#include "display/botones/mc_boton_level_ids.hpp"
#include "engine/runtime.hpp"
#include "events/EventCentral.hpp"
#include "events/GlobalObjects.hpp"
#include "events/id_table.hpp"
#include "events/listen.hpp"
#include "managers/manager_levels_ids.hpp"
#include "menus/menu_levels_path_ids.hpp"

namespace {

float screen(const char* key) {
    return static_cast<float>(GlobalObjects::datos.get_int(key));
}

}  // namespace

menu_levels_path::menu_levels_path(int path)
    : engine::scroll_panel(screen(Main_keys::screenWidth), screen(Main_keys::screenHeight)), path_(path) {
    // The stage size is read once, here and for the base class, so it must be in the bag before a
    // list is constructed.
    sw_ = screen(Main_keys::screenWidth);
    sh_ = screen(Main_keys::screenHeight);
    set_horizontal_scrolling(false);
    set_vertical_scrolling(true);
    set_elastic(true);
}

// Levels zigzag between two columns: on a 640 px wide screen odd levels stand at x = 180 and even
// ones at x = 460.
float menu_levels_path::button_x(int level, float screen_width) {
    return level % 2 == 0 ? screen_width / 2 + 140 : screen_width / 2 - 140;
}

void menu_levels_path::on_added_to_stage() {
    engine::scroll_panel::on_added_to_stage();
    build();
    events::listen(ProjectEvent::POS_HOLDER, this, [](menu_levels_path& me, const ProjectEvent&) {
        // Lists of several paths may be listening at once; a hidden one must not overwrite the
        // flag of the one on screen.
        if (me.shown()) GlobalObjects::datos.set(mc_boton_level_keys::scrolling, me.is_scrolling());
    });
    events::listen(ProjectEvent::CARGAR_DATOS, this, [](menu_levels_path& me, const ProjectEvent& e) {
        static const events::id_table<menu_levels_path> table = {
            {menu_levels_path_ids::set_friends_progress,
             [](menu_levels_path& list, const ProjectEvent& ev) {
                 list.set_friends_progress(ev.param(mc_app42_keys::progress));
             }},
            {menu_levels_path_ids::check_pos_friend, events::route<&menu_levels_path::check_pos_friend>},
        };
        if (me.shown()) events::dispatch(table, me, e);
    });
    // The user's hand wins over any glide of the list.
    add_begin_interaction_listener([this] { stop_scroll_tweens(); });
}

void menu_levels_path::build() {
    // Both on_added_to_stage and init come here, and the first call does the work. Level 1 is the
    // last button the loop makes, so its presence means that all the buttons exist.
    if (buttons_[1]) return;
    for (int n = levels; n >= 1; --n) {
        auto b = engine::make<mc_boton_level>(button_x(n, sw_), button_y(n));
        b->dir = n % 2 == 0 ? 1 : 2;
        content()->add_child(b);
        b->set_item(n);
        buttons_[static_cast<std::size_t>(n)] = b;
    }
    footer_menu = engine::make<mc_image>(0.0f, 15390.0f, "footer_menu", true);
    // The hills reach the right edge of any stage, and their ground goes on below them as far as
    // the lowest view the list ever rests at or glides from shows (a tall stage sees far below
    // the last level).
    const float footer_w = footer_menu->Imagen->frame_width();
    // The picture is centred on x = 0 and shows just its right half, so it must be twice as wide
    // as the stage: 1000 px on a 640 px stage is scaled by 1280 / 1000 = 1.28.
    if (footer_w > 0 && 2 * sw_ > footer_w) footer_menu->set_scale_x(2 * sw_ / footer_w);
    const float bottom = footer_menu->y() + footer_menu->Imagen->frame_height() / 2;
    const float lowest_view = std::max(initial_scroll, scroll_in_start) + sh_;
    // Starts 1 px above the hills' bottom edge so that the two overlap, and is at least 1 px high
    // even where the hills already reach below the lowest view.
    ground = engine::make<mc_rectangle>(0.0f, bottom - 1, sw_, std::max(1.0f, lowest_view - bottom + 1), ground_colour);
    ground->set_touchable(false);
    content()->add_child(ground);
    content()->add_child(footer_menu);
    bot_icon_play = engine::make<mc_image>(0.0f, 0.0f, "bot_icon_play", true);
    bot_icon_play->set_visible(false);
    bot_icon_play->set_touchable(false);
    content()->add_child(bot_icon_play);
    player_levels = engine::make<mc_player_levels>(0.0f, 0.0f);
    player_levels->set_visible(false);
    content()->add_child(player_levels);
    // The scroll range ends at the hills; the ground below them is filling and adds no distance to
    // scroll.
    set_content_size(sw_, bottom);
    set_vertical_scroll_position(initial_scroll);
}

// Two things can move the list, a tween and the coasting after a throw, and each has to be stopped
// separately.
void menu_levels_path::stop_scroll_tweens() {
    engine::runtime::current().tweens().kill_tweens_of(this);
    stop_scrolling();
}

// Hiding also makes the list deaf to its events, as its listeners check shown() first.
void menu_levels_path::level_off() {
    set_visible(false);
}

void menu_levels_path::init(int mode) {
    build();
    auto& d = GlobalObjects::datos;
    auto& tw = engine::runtime::current().tweens();
    set_visible(true);
    bot_icon_play->set_visible(false);
    player_levels->set_visible(false);
    // These two keys are reset before the buttons' init and read after it, so a true
    // level_continue below was set during that loop and not on an earlier visit.
    d.set(mc_boton_level_keys::menu_posY, 0);
    d.set(mc_boton_level_keys::level_continue, false);
    for (int n = levels; n >= 1; --n) buttons_[static_cast<std::size_t>(n)]->init(n, path_);

    // Half a stage is taken off to centre the level: a menu_posY of 5000 on a 1000 px high stage
    // scrolls to 4500. With no level to continue, the view rests near level 1, whose button is at
    // y = 15050.
    const float target = d.get_bool(mc_boton_level_keys::level_continue)
                             ? static_cast<float>(d.get_real(mc_boton_level_keys::menu_posY)) - sh_ / 2
                             : initial_scroll;
    stop_scrolling();  // a throw still coasting from an earlier visit must not carry the view away
    set_vertical_scroll_position(target);

    const bool signed_in = d.get_bool(mc_facebook_keys::connect_facebook);
    if (signed_in) {
        player_levels->set_visible(true);
        // The position comes from the bag, so it has to be read after the buttons' init above.
        player_levels->set_position(static_cast<float>(d.get_real(mc_boton_level_keys::player_profile_X)) - 50,
                                    static_cast<float>(d.get_real(mc_boton_level_keys::player_profile_Y)) - 230);
        player_levels->set_foto(d.get_text(mc_facebook_keys::photo));
        EventCentral::getInstance().send(ProjectEvent::FACEBOOK, mc_facebook_ids::get_friends_levels);
    }

    if (mode == 1) {
        stop_scroll_tweens();
        set_vertical_scroll_position(scroll_in_start);
        // Glides up from the bottom of the map in 2 seconds; a signed-in player gets one more
        // second before it starts.
        tw.to(shared_from_this(), 2.0f, {{"verticalScrollPosition", target}}, {.delay = signed_in ? 1.0f : 0.0f});
    } else if (d.get_bool(mc_boton_level_keys::anim_level_map) &&
               d.get_int(mc_boton_level_keys::current_pos_bot_level) > 0) {
        advance(static_cast<int>(d.get_int(mc_boton_level_keys::current_pos_bot_level)));
    }
}

// Plays the step from level c to c + 1: the marker and the view start on c, wait a second and
// travel together to the next button. It replaces the resting position that init has just set.
void menu_levels_path::advance(int c) {
    auto& d = GlobalObjects::datos;
    auto& tw = engine::runtime::current().tweens();
    // The number comes from the bag and is used as an index, so values outside 1 to 50 are turned
    // away before anything changes.
    if (c < 1 || c > levels) return;
    stop_scroll_tweens();
    bot_icon_play->set_visible(true);
    // Used up here, so that the next visit does not play the same advance again.
    d.set(mc_boton_level_keys::anim_level_map, false);
    const auto& from = buttons_[static_cast<std::size_t>(c)];
    from->set_anim_color();
    // Level 3 is at y = 350 + 300 * 47 = 14450 and level 4 at 14150, so a step scrolls the view up
    // by 300 px.
    set_vertical_scroll_position(from->y() - sh_ / 2);
    bot_icon_play->set_position(from->x() + 120, from->y());
    // buttons_ ends at index 50, so the lookup of c + 1 further down must not be reached for the
    // last level.
    if (c == levels) {
        // No level beyond the last: the flash plays, the view stays and the button keeps its own marker.
        bot_icon_play->set_visible(false);
        from->set_current_next_level();
        return;
    }
    const auto& to = buttons_[static_cast<std::size_t>(c) + 1];
    tw.to(bot_icon_play, 1.0f, {{"x", to->x() + 120}, {"y", to->y()}}, {.delay = 1.0f});
    auto self = std::static_pointer_cast<menu_levels_path>(shared_from_this());
    std::weak_ptr<mc_boton_level> next = to;
    // The end of this glide hides the marker and hands the current-level mark to the next button.
    // The callback holds the list itself but the button only weakly, hence the lock.
    tw.to(self, 1.0f, {{"verticalScrollPosition", to->y() - sh_ / 2}}, {.delay = 1.0f, .on_complete = [self, next] {
                                                                            self->bot_icon_play->set_visible(false);
                                                                            if (auto b = next.lock())
                                                                                b->set_current_next_level();
                                                                        }});
}

void menu_levels_path::set_friends_progress(const engine::value& progress) {
    // Kept whole, even when it is not a list, because check_pos_friend searches the same answer
    // later.
    friends_progress_ = progress;
    // Old pictures go before the list check, so an answer without a list clears the map.
    for (auto& f : friends) f->remove_from_parent();
    friends.clear();
    const auto list = progress.as_list();
    if (!list) return;
    float offset = 0;
    std::vector<int> seen;
    for (const engine::value& doc : *list) {
        // Paths is indexed from 0, so path 1 reads entry 0.
        const engine::value pos = doc.field("Paths").at(static_cast<std::size_t>(path_ - 1));
        if (!pos.is_number()) continue;
        const double p_real = pos.as_real();
        // Checked while still a double, because converting a value that int cannot hold is
        // undefined. Entries such as 0, 51 or 7.5 are skipped, and what passes is a valid button
        // index.
        if (!std::isfinite(p_real) || p_real < 1 || p_real > levels || std::floor(p_real) != p_real) continue;
        const int p = static_cast<int>(p_real);
        const auto& b = buttons_[static_cast<std::size_t>(p)];
        // Pictures go toward the middle of the screen: at 640 px, level 4 at x = 460 gets its
        // picture at 210, and level 3 at 180 gets it at 360.
        float x = p % 2 == 0 ? b->x() - 250 : b->x() + 180;
        const float y = b->y() - 50;
        if (std::find(seen.begin(), seen.end(), p) != seen.end()) {
            offset += p % 2 == 1 ? 115.0f : -115.0f;
            x += offset;
        }
        auto pic = engine::make<mc_player_levels>(x, y);
        content()->add_child(pic);
        pic->set_foto(doc.field("Foto").as_text());
        friends.push_back(pic);
        seen.push_back(p);
    }
}

// Finds the first friend in the stored answer who stands on the current level and asks for one
// notification to that friend; later matches are ignored. Before an answer has arrived there is no
// list and nothing is sent.
void menu_levels_path::check_pos_friend() {
    const auto list = friends_progress_.as_list();
    if (!list) return;
    const auto current = GlobalObjects::datos.get_int(manager_levels_keys::current_level);
    for (const engine::value& doc : *list) {
        const engine::value pos = doc.field("Paths").at(static_cast<std::size_t>(path_ - 1));
        if (!pos.is_number() || pos.as_real() != static_cast<double>(current)) continue;
        // The event carries just an id, so the friend's key has to be in the bag before it is
        // sent.
        GlobalObjects::datos.set(mc_app42_keys::friend_to_send_notification, doc.field("Key").as_text());
        EventCentral::getInstance().send(ProjectEvent::APP42_EVENTS, mc_app42_ids::enviar_notificacion_level);
        return;
    }
}
