/*
 * Connects the runtime to the rest of the game. The constructor writes the design size to the
 * stage and to the shared bag, then hangs the connectors on the stage, which keeps them. From then
 * on on_lifecycle starts or stops the runtime and tells sound and screens about it through the
 * event bus, without knowing who listens.
 */
#include "Main.hpp"

#include "Main_ids.hpp"
#include "conect/mc_app42.hpp"
#include "conect/mc_apprate.hpp"
#include "conect/mc_chartboost.hpp"
#include "conect/mc_facebook.hpp"
#include "conect/mc_flurry.hpp"
#include "conect/mc_gamecenter.hpp"
#include "conect/mc_nativealert.hpp"
#include "conect/mc_networkinfo.hpp"
#include "events/EventCentral.hpp"
#include "events/GlobalObjects.hpp"
#include "managers/manager_levels_ids.hpp"
#include "managers/manager_sound_ids.hpp"
#include "screens/zamp_game_single_ids.hpp"

Main::Main(engine::runtime& rt, int screen_width, int screen_height, std::weak_ptr<cloud::cloud_services> cloud)
    : rt_(rt), design_(design_size_for_screen(screen_width, screen_height)) {
    rt.stage().set_color(0x1D1D1D);  // what shows until the splash is drawn
    rt.stage().set_size(design_.width, design_.height);
    // Root_app::start reads both sizes to place the splash and the bar, so this object has to be
    // constructed before that runs.
    GlobalObjects::datos.set(Main_keys::screenWidth, design_.width);
    GlobalObjects::datos.set(Main_keys::screenHeight, design_.height);
    // The handler holds a bare `this`, so the object must stay where it is for as long as the
    // runtime can call it.
    rt.set_lifecycle_handler([this](engine::lifecycle_event e) { on_lifecycle(e); });
    // Connectors sit on the runtime's own display list and listen before any screen exists.
    auto& s = rt.stage();
    s.add_child(std::make_shared<mc_app42>(std::move(cloud)));
    s.add_child(std::make_shared<mc_chartboost>());
    s.add_child(std::make_shared<mc_gamecenter>());
    s.add_child(std::make_shared<mc_facebook>());
    s.add_child(std::make_shared<mc_networkinfo>());
    s.add_child(std::make_shared<mc_nativealert>());
    s.add_child(std::make_shared<mc_apprate>());
    s.add_child(std::make_shared<mc_flurry>());
}

void Main::on_lifecycle(engine::lifecycle_event e) {
    auto& bus = EventCentral::getInstance();
    if (e == engine::lifecycle_event::activate) {
        rt_.start();
        bus.send(ProjectEvent::SOUNDS_ACTIONS, manager_sound_ids::music_menu);
        return;
    }
    // Deactivation and suspension alike; nothing is saved here, the store saves at each change.
    rt_.stop();
    bus.send(ProjectEvent::SOUNDS_ACTIONS, manager_sound_ids::music_off);
    // Only a running game is paused. The activate branch sends no matching resume.
    if (GlobalObjects::datos.get_bool(manager_levels_keys::jugando))
        bus.send(ProjectEvent::CHANGE_SCREEN, zamp_game_single_ids::pause_game);
}
