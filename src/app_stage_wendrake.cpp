/*
 * Builds the managers and then the screens and panels as children of one stage node, and
 * afterwards switches between them by navigation id. An id from the event channel or from the back
 * key ends in the same route table, where a full screen hides all modules before showing its own
 * and an overlay just opens on top. A back state kept in the shared data store says what the
 * device's back key does next, so routes that change what back should mean write it too. Managers
 * come first, modules second, start events third, and the first screen last.
 */
#include "app_stage_wendrake.hpp"

#include <cstdio>
#include <string_view>
#include <unordered_map>

#include "app_stage_wendrake_ids.hpp"
#include "conect/mc_networkinfo_ids.hpp"
#include "display/alertas/alert_game.hpp"
#include "engine/runtime.hpp"
#include "events/EventCentral.hpp"
#include "events/GlobalObjects.hpp"
#include "events/listen.hpp"
#include "managers/level_state.hpp"
#include "managers/manager_achieves.hpp"
#include "managers/manager_coins.hpp"
#include "managers/manager_coins_ids.hpp"
#include "managers/manager_dailytime.hpp"
#include "managers/manager_lives.hpp"
#include "managers/manager_lives_ids.hpp"
#include "managers/manager_multiplayer.hpp"
#include "managers/manager_shared.hpp"
#include "managers/manager_shared_ids.hpp"
#include "managers/manager_sound.hpp"
#include "managers/manager_vars.hpp"
#include "screens/zamp_achieve.hpp"
#include "screens/zamp_challenges.hpp"
#include "screens/zamp_friends.hpp"
#include "screens/zamp_game_multiplayer.hpp"
#include "screens/zamp_game_prizes.hpp"
#include "screens/zamp_game_single.hpp"
#include "screens/zamp_home.hpp"
#include "screens/zamp_levels.hpp"
#include "screens/zamp_options.hpp"
#include "screens/zamp_settings.hpp"
#include "screens/zamp_tutorial.hpp"

namespace {

// Makes one module and files it twice under shared ownership: in the list that hides and reports
// modules, and in the node tree. The returned pointer keeps the concrete type, which routes need
// for calls such as close_options().
template <class T>
std::shared_ptr<T> add_module(app_stage_wendrake& self, std::vector<std::shared_ptr<zamp_module>>& list) {
    auto m = std::make_shared<T>();
    list.push_back(m);
    self.add_child(m);  // builds itself and registers its listeners now
    return m;
}

}  // namespace

void app_stage_wendrake::on_added_to_stage() {
    auto& bus = EventCentral::getInstance();
    // Each manager is added at once, so it sets itself up before the next one exists.
    add_child(std::make_shared<manager_vars>(&engine::runtime::assets()));
    add_child(std::make_shared<manager_shared>(store_));
    // Goes out before the remaining managers are constructed, so only what is already listening at
    // this point can react to it.
    bus.send(ProjectEvent::SHARED_EVENT, manager_shared_ids::init_app);
    add_child(std::make_shared<manager_multiplayer>());
    add_child(std::make_shared<manager_sound>(&engine::runtime::assets(), audio_));
    add_child(std::make_shared<manager_lives>());
    add_child(std::make_shared<manager_coins>());
    add_child(std::make_shared<manager_achieves>());
    add_child(std::make_shared<manager_dailytime>());

    // Creation order is drawing order, so moving a line changes what covers what: options_ comes
    // after both game boards and lies above them, and tutorial_ comes last and lies on top.
    home_ = add_module<zamp_home>(*this, modules_);
    levels_ = add_module<zamp_levels>(*this, modules_);
    challenges_ = add_module<zamp_challenges>(*this, modules_);
    achieve_ = add_module<zamp_achieve>(*this, modules_);
    prizes_ = add_module<zamp_game_prizes>(*this, modules_);
    game_single_ = add_module<zamp_game_single>(*this, modules_);
    game_multiplayer_ = add_module<zamp_game_multiplayer>(*this, modules_);
    options_ = add_module<zamp_options>(*this, modules_);
    alert_ = add_module<alert_game>(*this, modules_);
    friends_ = add_module<zamp_friends>(*this, modules_);
    settings_ = add_module<zamp_settings>(*this, modules_);
    tutorial_ = add_module<zamp_tutorial>(*this, modules_);

    // Hides every module just built, so nothing shows until the first navigation below.
    modulosOff();
    // The start events wait until all modules exist, so screens and panels that registered while
    // being built can hear what the managers announce.
    bus.send(ProjectEvent::LIVES_EVENT, manager_lives_ids::init_lives);
    bus.send(ProjectEvent::LIVES_EVENT, manager_coins_ids::init_coins);
    // Last on the channel: every screen and panel has seen a navigation id before we switch.
    events::listen(ProjectEvent::CHANGE_SCREEN, this, &app_stage_wendrake::navigate);
    engine::runtime::current().set_back_key_handler([this] { return back_key(); });
    // A direct call rather than a bus event: the home screen opens without other listeners of the
    // channel seeing this id.
    navigate(ProjectEvent::make(ProjectEvent::CHANGE_SCREEN, app_stage_wendrake_ids::open_home));
}

// With home open and the options panel over it, the result is home's name followed by that of
// options, because the list is walked in creation order.
std::vector<std::string> app_stage_wendrake::visible_modules() const {
    std::vector<std::string> out;
    for (const auto& m : modules_)
        if (m->visible()) out.push_back(m->module_name());
    return out;
}

void app_stage_wendrake::set_back(const char* state) {
    GlobalObjects::datos.set(app_stage_wendrake_keys::activo_back_boton, state);
}

void app_stage_wendrake::set_stage_color(std::uint32_t rgb) {
    // Without a stage the colour change is skipped, not remembered for later.
    if (auto* s = get_stage()) s->set_color(rgb);
}

// Resets the colour and back state as well as visibility. A route that wants its own values must
// therefore set them after this call, or they are overwritten.
void app_stage_wendrake::modulosOff() {
    set_stage_color(0x4ED1E7);
    for (auto& m : modules_) m->set_visible(false);
    set_back(app_stage_wendrake_ids::BACK_EXIT);
}

void app_stage_wendrake::show(zamp_module& m) {
    // Visibility comes first, so init() runs on a module that is already showing. It runs at every
    // opening, not just once.
    m.set_visible(true);
    m.init();
}

void app_stage_wendrake::navigate(const ProjectEvent& e) {
    namespace ids = app_stage_wendrake_ids;
    using route = void (*)(app_stage_wendrake&);
    // One line a navigation id. A full screen turns the others off first; an overlay opens over them.
    static const std::unordered_map<std::string_view, route> routes{
        {ids::close_achieve, [](app_stage_wendrake& a) { a.achieve_->close_achieve(); }},
        {ids::close_friends, [](app_stage_wendrake& a) { a.friends_->close_friends(); }},
        {ids::close_options, [](app_stage_wendrake& a) { a.options_->close_options(); }},
        {ids::close_settings, [](app_stage_wendrake& a) { a.settings_->close_settings(); }},
        {ids::go_open_challenges,
         [](app_stage_wendrake& a) {
             a.modulosOff();
             a.set_back(app_stage_wendrake_ids::BACK_HOME);
             a.show(*a.challenges_);
         }},
        {ids::open_achieve,
         [](app_stage_wendrake& a) {
             // No modulosOff() here: the screen beneath stays visible with its colour, and only
             // the back state changes, so that back closes this panel first.
             a.set_back(app_stage_wendrake_ids::BACK_ACHIEVE);
             a.show(*a.achieve_);
         }},
        {ids::open_challenges,
         [](app_stage_wendrake&) {
             // Shows nothing by itself. It only asks for a network check; the challenges screen is
             // opened by the go_open_challenges route.
             EventCentral::getInstance().send(ProjectEvent::NETWORK_INFO, mc_networkinfo_ids::check_open_challenges);
         }},
        {ids::open_friends, [](app_stage_wendrake& a) { a.show(*a.friends_); }},
        {ids::open_game,
         [](app_stage_wendrake& a) {
             // Only a level of the map opens the single-player board; anything else asking for
             // it (a stale answer, a damaged store) leaves the screen as it is.
             if (level_state::single_board() && !level_state::current_level_playable()) {
                 std::fprintf(stderr, "wendrake: no level %lld of path %lld to open\n",
                              static_cast<long long>(GlobalObjects::datos.get_int(manager_levels_keys::current_level)),
                              static_cast<long long>(GlobalObjects::datos.get_int(manager_levels_keys::current_path)));
                 // Leaving before modulosOff() is what keeps the current screen, its colour and
                 // its back state intact. A multiplayer game never gets here, since single_board()
                 // is false and the level is not checked.
                 return;
             }
             a.modulosOff();
             a.set_stage_color(0xF5F9FF);
             a.set_back(app_stage_wendrake_ids::BACK_HOME);
             if (level_state::single_board())
                 a.show(*a.game_single_);
             else
                 a.show(*a.game_multiplayer_);
         }},
        {ids::open_home,
         [](app_stage_wendrake& a) {
             a.modulosOff();
             a.set_back(app_stage_wendrake_ids::BACK_);
             a.show(*a.home_);
         }},
        {ids::open_levels,
         [](app_stage_wendrake& a) {
             a.modulosOff();
             a.set_stage_color(0x25D8F5);
             a.set_back(app_stage_wendrake_ids::BACK_HOME);
             a.show(*a.levels_);
         }},
        {ids::open_options,
         [](app_stage_wendrake& a) {
             // Like the achievements panel, this opens over the current screen and redirects the
             // back key to its own closing call.
             a.set_back(app_stage_wendrake_ids::BACK_OPTIONS);
             a.show(*a.options_);
         }},
        {ids::open_prizes,
         [](app_stage_wendrake& a) {
             a.modulosOff();
             a.set_stage_color(0xF5F9FF);
             a.show(*a.prizes_);
         }},
        {ids::open_settings, [](app_stage_wendrake& a) { a.show(*a.settings_); }},
        {ids::open_tutorial,
         [](app_stage_wendrake& a) {
             a.modulosOff();
             a.set_back(app_stage_wendrake_ids::BACK_TUTORIAL);
             a.show(*a.tutorial_);
         }},
    };
    // Ids without a route are ignored. The table is built once and its lambdas capture nothing, so
    // the stage to act on is passed in at each call.
    if (auto it = routes.find(e.id_text()); it != routes.end()) it->second(*this);
}

// Returns true when the key has been dealt with here. From a game the state is BACK_HOME, so the
// first press opens home, which sets BACK_; a second press then matches the first test and is
// swallowed with no change of screen.
bool app_stage_wendrake::back_key() {
    const std::string state = GlobalObjects::datos.get_text(app_stage_wendrake_keys::activo_back_boton);
    if (state == app_stage_wendrake_ids::BACK_ || state == app_stage_wendrake_ids::BACK_GAME) return true;
    if (state == app_stage_wendrake_ids::BACK_HOME || state == app_stage_wendrake_ids::BACK_TUTORIAL) {
        // Going through the home route also hides the screen being left and replaces the back
        // state, so neither needs resetting here.
        navigate(ProjectEvent::make(ProjectEvent::CHANGE_SCREEN, app_stage_wendrake_ids::open_home));
        return true;
    }
    if (state == app_stage_wendrake_ids::BACK_ACHIEVE) {
        achieve_->close_achieve();
        return true;
    }
    if (state == app_stage_wendrake_ids::BACK_OPTIONS) {
        options_->close_options();
        return true;
    }
    return false;  // "" and "BACK_EXIT": the platform's own back action
}
