/*
 * Judges the player's counters against fixed thresholds and records which achievements have been
 * earned. The texts are put into the data bag when the node joins the stage, and from then on a
 * set_achieves event on CHANGE_SCREEN runs the check. The check notes what is still open, marks
 * what the counters reach, then compares the two states to decide which panel to ask for. All
 * state lives in the data bag, so the methods are static and the listener needs no owner.
 */
#include "managers/manager_achieves.hpp"

#include <array>
#include <cstdint>

#include "display/alertas/alert_game_ids.hpp"
#include "display/huds/hud_single_ids.hpp"
#include "engine/bag.hpp"
#include "events/EventCentral.hpp"
#include "events/GlobalObjects.hpp"
#include "events/listen.hpp"
#include "managers/manager_achieves_ids.hpp"
#include "managers/manager_levels_ids.hpp"
#include "managers/manager_shared_ids.hpp"
#include "screens/zamp_game_single_ids.hpp"

namespace {

struct achievement {
    std::string_view name;
    std::string_view txt;
};

// Achievement n sits at index n - 1, and n is also the number in its stored achieve_get_ flag.
// Reordering rows would therefore put titles on flags earned for something else.
constexpr std::array<achievement, manager_achieves::count> table = {{
    {"SPELLING BEE", "Spell 5 words"},
    {"BABY STEPS", "Spell 15 Words"},
    {"GLIMORAER", "Spell 25 words"},
    {"GLIMORA MASTER", "Spell 50 words"},
    {"SPELL CHECKER", "Spell 500 words"},
    {"WORD JUNKY", "Spell 1000 words"},
    {"LITTLE STREAKER", "Get a 3 word streak"},
    {"REWARD HOARDER", "Get a 5 word streak"},
    {"STREAKER SEEKER", "Get a 7 word streak"},
    {"XP GURU", "Get a 10 word streak"},
    {"COMBO IS KING", "Get a 15 words streak"},
    {"SQUEAKY STREAKY", "Get a 20 word streak"},
    {"TO THE MAX", "Get a 25 word streak"},
    {"THE SOCIALIZER", "INVITE 5 facebook friends to play"},
    {"BUTT KICKER", "Win 5 multiplayer games"},
    {"NO CRUTCHES", "Power up free for 5 levels"},
    {"SELF HELP", "Power up free for 10 levels"},
    {"MATCH MAKER", "Spell a word with same colour letters"},
    {"PICASSO", "Spell 5 words with the same colour letters"},
    {"I'M THE SHEET!", "Spell the Word of the day"},
    {"NEVER BACK DOWN", "Challenge 1 (Level 5)"},
    {"I CAME, SAW, AND WON", "Challenge 2 (Level 10)"},
    {"BET IT & FORGET IT", "Challenge 3 (Level 15)"},
    {"HURDLE JUMPER", "Challenge 4 (Level 20)"},
    {"SURVIVOR", "Challenge 5 (Level 25)"},
    {"BACK IT UP", "Challenge 6 (level 30)"},
    {"THE UNSCRAMBLER", "Challenge 7 (level 35)"},
    {"FINISH HIM", "Challenge 8 (level 40)"},
    {"THE LAST WORD", "Challenge 9 (level 45)"},
    {"PUT IT IN REVERSE", "Challenge 10 (level 50)"},
}};

// The counter thresholds of the achievements the check judges; 14, 15 and 20 to 30 are earned
// elsewhere or never, so the check leaves them alone.
constexpr std::array<int, 6> words_needed = {5, 15, 25, 50, 500, 1000};  // 1 to 6
// The index plus 7 is the achievement's number, so a threshold inserted in the middle would shift
// those after it. The other threshold lists work the same way from their own first number.
constexpr std::array<int, 7> streak_needed = {3, 5, 7, 10, 15, 20, 25};  // 7 to 13
constexpr std::array<int, 2> levels_without_power = {5, 10};             // 16, 17
constexpr std::array<int, 2> same_colour_needed = {1, 5};                // 18, 19

}  // namespace

// The view points at a literal in the table, so it stays valid for the whole run.
std::string_view manager_achieves::title(int n) {
    return n >= 1 && n <= count ? table[static_cast<std::size_t>(n - 1)].name : std::string_view();
}

std::string_view manager_achieves::description(int n) {
    return n >= 1 && n <= count ? table[static_cast<std::size_t>(n - 1)].txt : std::string_view();
}

void manager_achieves::set_achieve_txt() {
    auto& datos = GlobalObjects::datos;
    for (int n = 1; n <= count; ++n) {
        datos.set(engine::key(manager_achieves_keys::achieve_name_, n), std::string(title(n)));
        datos.set(engine::key(manager_achieves_keys::achieve_txt_, n), std::string(description(n)));
    }
}

void manager_achieves::on_added_to_stage() {
    set_achieve_txt();
    // Listeners are never removed, so this node should join the stage once; joining again would
    // add a second listener and run the check twice per event.
    events::listen(ProjectEvent::CHANGE_SCREEN, [](const ProjectEvent& e) {
        if (e.id_text() == manager_achieves_ids::set_achieves) set_achieves();
    });
}

void manager_achieves::set_achieves() {
    auto& datos = GlobalObjects::datos;
    auto earned = [&](int n) { return datos.get_bool(engine::key(manager_achieves_keys::achieve_get_, n)); };
    // Flags are only ever set here, never cleared, so earning one again changes nothing.
    auto earn = [&](int n) { datos.set(engine::key(manager_achieves_keys::achieve_get_, n), true); };

    int open_before = 0;
    for (int n = 1; n <= count; ++n) {
        // new_achieve_ tells the outcome of this check: 0 for earned before it, 1 for still open,
        // 2 for earned by it. This pass must finish before any flag is set, or a new achievement
        // would look like an old one.
        datos.set(engine::key(manager_achieves_keys::new_achieve_, n), 0);
        if (!earned(n)) {
            ++open_before;
            datos.set(engine::key(manager_achieves_keys::new_achieve_, n), 1);
        }
    }

    const std::int64_t words = datos.get_int(zamp_game_single_keys::achv_words);
    const std::int64_t streak = datos.get_int(zamp_game_single_keys::achv_streak);
    const std::int64_t usepower = datos.get_int(manager_achieves_keys::achv_usepower);
    const std::int64_t streak_level = datos.get_int(manager_levels_keys::achv_streak_level);
    const std::int64_t samecolor = datos.get_int(hud_single_keys::achv_samecolor);
    // Every threshold is tested, not just the highest, so one check can earn several: 27 words
    // reach 5, 15 and 25 and mark achievements 1, 2 and 3.
    for (std::size_t i = 0; i < words_needed.size(); ++i)
        if (words >= words_needed[i]) earn(static_cast<int>(1 + i));
    for (std::size_t i = 0; i < streak_needed.size(); ++i)
        if (streak >= streak_needed[i]) earn(static_cast<int>(7 + i));
    // Both conditions must hold: a non-zero achv_usepower blocks 16 and 17 however long the level
    // streak is.
    for (std::size_t i = 0; i < levels_without_power.size(); ++i)
        if (usepower == 0 && streak_level >= levels_without_power[i]) earn(static_cast<int>(16 + i));
    for (std::size_t i = 0; i < same_colour_needed.size(); ++i)
        if (samecolor >= same_colour_needed[i]) earn(static_cast<int>(18 + i));

    int open_after = 0;
    int newest = 0;
    for (int n = 1; n <= count; ++n) {
        if (!earned(n)) {
            ++open_after;
        } else if (datos.get_int(engine::key(manager_achieves_keys::new_achieve_, n)) == 1) {
            datos.set(engine::key(manager_achieves_keys::new_achieve_, n), 2);
            // The numbers ascend, so the highest one earned remains. If 1, 2, 3 and 7 are all new,
            // the name stored below is that of 7, "LITTLE STREAKER".
            newest = n;
        }
    }
    if (newest > 0)
        datos.set(manager_achieves_keys::achieve_name_get,
                  datos.get(engine::key(manager_achieves_keys::achieve_name_, newest)));
    // Cleared only after the judging above has read it, so that the next check starts from zero.
    datos.set(manager_achieves_keys::achv_usepower, 0);

    auto& bus = EventCentral::getInstance();
    // Flags are never cleared here, so the counts differ exactly when something was earned. The
    // flag below is set before the event goes out, so that whoever hears it can already read it.
    if (open_before != open_after) {
        datos.set(manager_achieves_keys::player_new_achv, true);
        bus.send(ProjectEvent::CHANGE_SCREEN, alert_game_ids::init_show_achieve);
    } else {
        bus.send(ProjectEvent::CHANGE_SCREEN, alert_game_ids::init_fin_level);
    }
    // Sent last, when the flags and the reset counter have their final values.
    bus.send(ProjectEvent::SHARED_EVENT, manager_shared_ids::save_achieves);
}
