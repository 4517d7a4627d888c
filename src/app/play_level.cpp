/*
 * Writes the chosen level into the shared bag GlobalObjects::datos, then asks for the game over
 * EventCentral. All keys are set before the first event goes out, so a listener that reads the bag
 * finds the new choice.
 */
#include "app/play_level.hpp"

#include "app_stage_wendrake_ids.hpp"
#include "conect/mc_flurry_ids.hpp"
#include "display/botones/mc_boton_level_ids.hpp"
#include "events/EventCentral.hpp"
#include "events/GlobalObjects.hpp"
#include "managers/level_tables_keys.hpp"
#include "managers/manager_levels_ids.hpp"
#include "screens/zamp_game_single_ids.hpp"
#include "screens/zamp_home_ids.hpp"

// Any mode but "timed" is played as relax. Path and level are not checked here; for --play, the
// command line has already bounded them.
void play_level(int path, int level, const std::string& mode) {
    auto& d = GlobalObjects::datos;
    // The mode chooser.
    d.set(zamp_home_keys::single_game_mode, mode == "timed" ? zamp_home_ids::TIMED : zamp_home_ids::RELAX);
    d.set(manager_levels_keys::board_type_game, zamp_game_single_ids::SINGLE);
    // The map's path and the level button.
    d.set(manager_levels_keys::current_path, path);
    d.set(manager_levels_keys::current_level, level);
    d.set(mc_boton_level_keys::anim_level_map, false);
    // True only while the bag's word count for this level is 0; a stored count of 12 gives false.
    d.set(mc_boton_level_keys::get_coins,
          d.get_int(level_tables_keys::of(path, level_tables_keys::_words_, level)) == 0);
    d.set(mc_boton_level_keys::play_for_anim_map, false);
    auto& bus = EventCentral::getInstance();
    bus.send(ProjectEvent::CHANGE_SCREEN, app_stage_wendrake_ids::open_game);
    bus.send(ProjectEvent::FLURRY, mc_flurry_ids::set_flurry,
             {{mc_flurry_fields::user_info, engine::key("PLAY_LEVEL_", level)}});
}
