/*
 * Lets the player step the match time and the number of letters through fixed cycles. The bag
 * holds both values and the screen keeps no copy, so the pictures are set from the bag after each
 * change. A button's id reaches on_command, which leads through a setup method into step; that
 * stores the next value, redraws, asks for a save and reports the change. The children are built
 * in on_added_to_stage, which must come before init or any command.
 */
#include "screens/zamp_options.hpp"

#include <string>

#include "Main_ids.hpp"
#include "app_stage_wendrake_ids.hpp"
#include "conect/mc_app42_ids.hpp"
#include "conect/mc_facebook_ids.hpp"
#include "conect/mc_flurry_ids.hpp"
#include "events/EventCentral.hpp"
#include "events/GlobalObjects.hpp"
#include "events/id_table.hpp"
#include "events/listen.hpp"
#include "managers/manager_shared_ids.hpp"
#include "managers/manager_sound_ids.hpp"
#include "managers/match_keys.hpp"
#include "screens/zamp_home_ids.hpp"
#include "screens/zamp_options_ids.hpp"
#include "screens/zamp_slide.hpp"

namespace {

// The search stops one short of the end, so the last value and any value not in the cycle both
// fall through to the first entry. For a cycle of 60, 90, 120, the value 60 gives 90, 120 gives
// 60, and a stray 75 also gives 60.
template <std::size_t N>
int next_in(const std::array<int, N>& cycle, std::int64_t v) {
    for (std::size_t i = 0; i + 1 < N; ++i)
        if (cycle[i] == v) return cycle[i + 1];
    return cycle[0];
}

// The picture of `v`: its own, or the last one for the last value or any value outside the cycle.
template <std::size_t N, class Pictures>
void show_value(const std::array<int, N>& cycle, const Pictures& pictures, std::int64_t v) {
    std::size_t shown = N - 1;
    for (std::size_t i = 0; i < N; ++i)
        if (cycle[i] == v) shown = i;
    // Exactly one picture is left visible. Pictures are matched to values by index, so both arrays
    // must have the same order and length; in a cycle of 60, 90, 120, the value 90 shows picture
    // 1.
    for (std::size_t i = 0; i < N; ++i) pictures[i]->set_visible(i == shown);
}

void analytics(const char* name) {
    EventCentral::getInstance().send(ProjectEvent::FLURRY, mc_flurry_ids::set_flurry,
                                     {{mc_flurry_fields::user_info, name}});
}

}  // namespace

// Static, like next_letters, so that step can take either one as a plain function pointer.
int zamp_options::next_time(std::int64_t v) {
    return next_in(times, v);
}

int zamp_options::next_letters(std::int64_t v) {
    return next_in(letters, v);
}

void zamp_options::on_added_to_stage() {
    auto& datos = GlobalObjects::datos;
    screen_w_ = static_cast<float>(datos.get_int(Main_keys::screenWidth));
    screen_h_ = static_cast<float>(datos.get_int(Main_keys::screenHeight));
    const float cx = screen_w_ / 2;

    // Called before any other child is added, so that what it adds lies beneath the lines, values
    // and buttons.
    zamp_slide::add_cover(*this, screen_w_, screen_h_, "chall_top2_bg", "txt_challenges_2", 100.0f, 0x20B6CF);
    for (float y : {190.0f, 400.0f, 600.0f}) add_child(engine::make<mc_image>(cx, y, "options_line", true));

    // Each row sits between two of the dividing lines: 300 between 190 and 400, 500 between 400
    // and 600. The pictures of a row share one position, since only one of them shows at a time.
    const float value_x = cx - 180, button_x = cx + 120, time_y = 300, letters_y = 500;
    // In the order of the cycles.
    time_pictures = {engine::make<mc_image>(value_x, time_y, "chall_60", true),
                     engine::make<mc_image>(value_x, time_y, "chall_90", true),
                     engine::make<mc_image>(value_x, time_y, "chall_120", true)};
    letter_pictures = {engine::make<mc_image>(value_x, letters_y, "chall_3", true),
                       engine::make<mc_image>(value_x, letters_y, "chall_4", true),
                       engine::make<mc_image>(value_x, letters_y, "chall_5", true),
                       engine::make<mc_image>(value_x, letters_y, "chall_6", true)};
    for (auto& p : time_pictures) add_child(p);
    for (auto& p : letter_pictures) add_child(p);
    bot_time = engine::make<mc_boton>(button_x, time_y, "bot_options_1", zamp_options_ids::setup_match_time);
    bot_letters = engine::make<mc_boton>(button_x, letters_y, "bot_options_2", zamp_options_ids::setup_match_letter);
    // Carries an id of the home screen, whose handler starts the login even while that screen is
    // hidden; on_command here has no entry for it.
    bot_connect_facebook = engine::make<mc_boton>(cx, 700.0f, "bot_connect_facebook", zamp_home_ids::bot_facebook);
    bot_close = engine::make<mc_boton>(screen_w_ - 50, 50.0f, "bot_close", app_stage_wendrake_ids::close_options);
    for (auto& b : {bot_time, bot_letters, bot_connect_facebook, bot_close}) add_child(b);
    // Without this all seven value pictures would be visible on top of each other until the first
    // init.
    show_values();

    events::listen(ProjectEvent::CHANGE_SCREEN, std::static_pointer_cast<zamp_options>(shared_from_this()),
                   &zamp_options::on_command);
}

// The values are read again on each opening, as the bag may have changed since the last one. The
// social button is hidden first and returns at the end only if connect_facebook is not truthy.
void zamp_options::init() {
    set_visible(true);
    bot_connect_facebook->set_visible(false);
    zamp_slide::slide_in(*this, bot_close, screen_h_, slide_seconds);
    EventCentral::getInstance().send(ProjectEvent::SOUNDS_ACTIONS, manager_sound_ids::intro);
    show_values();
    if (!GlobalObjects::datos.get(mc_facebook_keys::connect_facebook).truthy()) bot_connect_facebook->set_visible(true);
}

// The turns are requested right after the slide is started; nothing here waits for it to finish.
void zamp_options::close_options() {
    zamp_slide::slide_out(*this, bot_close, screen_h_, slide_seconds);
    EventCentral::getInstance().send(ProjectEvent::APP42_EVENTS, mc_app42_ids::cargar_turnos);
}

void zamp_options::on_command(const ProjectEvent& e) {
    namespace ids = zamp_options_ids;
    // The first id belongs to the cloud connector and not to a button of this screen; the other
    // two are the option buttons. Closing has no entry, so close_options has to be called from
    // outside.
    static const events::id_table<zamp_options> table = {
        {mc_app42_ids::hide_bot_facebook, events::route<&zamp_options::hide_bot_facebook>},
        {ids::setup_match_letter, events::route<&zamp_options::setup_match_letter>},
        {ids::setup_match_time, events::route<&zamp_options::setup_match_time>},
    };
    events::dispatch(table, *this, e);
}

void zamp_options::setup_match_time() {
    step(match_keys::challenge_time, &zamp_options::next_time, zamp_options_events::SETUP_MATCH_TIME);
}

void zamp_options::setup_match_letter() {
    step(match_keys::challenge_letters, &zamp_options::next_letters, zamp_options_events::SETUP_MATCH_LETTERS);
}

// Shared by both options, which differ only in key, cycle and event name. The new value must be in
// the bag before the other calls: show_values reads it there, and the save event carries no value
// of its own.
void zamp_options::step(const char* key, int (*next)(std::int64_t), const char* event_name) {
    auto& datos = GlobalObjects::datos;
    datos.set(key, next(datos.get_int(key)));
    show_values();
    // The store writes both options at once.
    EventCentral::getInstance().send(ProjectEvent::SHARED_EVENT, manager_shared_ids::save_match_options);
    analytics(event_name);
}

// Lasts until the next init, which decides again from the bag.
void zamp_options::hide_bot_facebook() {
    bot_connect_facebook->set_visible(false);
}

// Refreshes both rows even when only one option changed. A stored value outside its cycle shows
// the last picture, while the next press moves it to the first entry.
void zamp_options::show_values() {
    const auto& datos = GlobalObjects::datos;
    show_value(times, time_pictures, datos.get_int(match_keys::challenge_time));
    show_value(letters, letter_pictures, datos.get_int(match_keys::challenge_letters));
}
