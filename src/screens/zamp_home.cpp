#include "screens/zamp_home.hpp"

#include "engine/runtime.hpp"
#include "events/EventCentral.hpp"
#include "events/GlobalObjects.hpp"

void zamp_home::init() {
    auto& rt = engine::runtime::current();
    set_alpha(0);
    rt.tweens().to(std::static_pointer_cast<engine::node>(shared_from_this()), 1.0f, {{"alpha", 1}}, {.delay = 0.2f});
    auto& bus = EventCentral::getInstance();
    // The first "intro" of a run starts the welcome sound and the music.
    bus.send(ProjectEvent::SOUNDS_ACTIONS, "intro");
    if (!GlobalObjects::datos.get_bool("log_gamecenter")) bus.send(ProjectEvent::GAME_CENTER, "autenticar");
    bus.send(ProjectEvent::FLURRY, "set_flurry", {{"user_info", "OPEN_HOME"}});
    bus.send(ProjectEvent::SET_ADS, "ads_banner");
}
