/*
 * Starts a level by writing its settings into the shared data store and then sending the events
 * that open the game screen; it also finds modules of the stage object by class. The settings are
 * written first, so whoever hears the open_game event can already read them.
 */
#include "app/play_level.hpp"

#include "app_stage_wendrake.hpp"
#include "app_stage_wendrake_ids.hpp"
#include "conect/mc_flurry_ids.hpp"
#include "display/alertas/alert_game.hpp"
#include "display/botones/mc_boton_level_ids.hpp"
#include "events/EventCentral.hpp"
#include "events/GlobalObjects.hpp"
#include "managers/manager_levels_ids.hpp"
#include "screens/zamp_challenges.hpp"
#include "screens/zamp_game_multiplayer.hpp"
#include "screens/zamp_game_single.hpp"
#include "screens/zamp_home_ids.hpp"

void play_level(int path, int level, const std::string& mode) {
    auto& d = GlobalObjects::datos;
    // The mode chooser.
    d.set(zamp_home_keys::single_game_mode, mode == "timed" ? "TIMED" : "RELAX");
    d.set(manager_levels_keys::board_type_game, "SINGLE");
    // The map's path and the level button.
    d.set(manager_levels_keys::current_path, path);
    d.set(manager_levels_keys::current_level, level);
    d.set(mc_boton_level_keys::anim_level_map, false);
    // Coins are due only while the words count stored under this path and level is 0.
    d.set(mc_boton_level_keys::get_coins, d.get_int(engine::key("level_", path, "_words_", level)) == 0);
    d.set(mc_boton_level_keys::play_for_anim_map, false);
    auto& bus = EventCentral::getInstance();
    bus.send(ProjectEvent::CHANGE_SCREEN, app_stage_wendrake_ids::open_game);
    bus.send(ProjectEvent::FLURRY, mc_flurry_ids::set_flurry, {{"user_info", engine::key("PLAY_LEVEL_", level)}});
}

// Returns the first module in the stage's order that casts to T; later ones are not looked at.
template <class T>
std::shared_ptr<T> find_module(const app_stage_wendrake& app) {
    for (const auto& m : app.modules())
        if (auto t = std::dynamic_pointer_cast<T>(m)) return t;
    return nullptr;
}

// The template's body is visible only here, so a new module class needs its own line below or its
// callers will not link.
template std::shared_ptr<zamp_game_single> find_module<zamp_game_single>(const app_stage_wendrake&);
template std::shared_ptr<alert_game> find_module<alert_game>(const app_stage_wendrake&);
template std::shared_ptr<zamp_game_multiplayer> find_module<zamp_game_multiplayer>(const app_stage_wendrake&);
template std::shared_ptr<zamp_challenges> find_module<zamp_challenges>(const app_stage_wendrake&);
