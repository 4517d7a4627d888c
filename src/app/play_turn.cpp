/*
 * Steers one challenge turn as a chain of phases, moved on by before_frame. The constructor sets
 * the match options and opens the challenges; from then on hear notes the connector's answers as
 * flags, and the phase methods poll those flags, the visible screens and the connector's count of
 * writes. Moving to another phase restarts the wait count. A failure keeps its reason and ends the
 * run at the next answer of before_frame.
 */
#include "app/play_turn.hpp"

#include <chrono>
#include <string_view>
#include <thread>
#include <utility>

#include "app/play_level.hpp"
#include "app/robot_player.hpp"
#include "app_stage_wendrake.hpp"
#include "cloud/cloud_setup.hpp"
#include "cloud/embedded_cloud_client.hpp"
#include "conect/mc_app42.hpp"
#include "conect/mc_app42_ids.hpp"
#include "engine/bag.hpp"
#include "engine/services/service_settings.hpp"
#include "events/EventCentral.hpp"
#include "events/GlobalObjects.hpp"
#include "events/id_table.hpp"
#include "managers/match_keys.hpp"
#include "screens/zamp_challenges.hpp"
#include "screens/zamp_challenges_ids.hpp"
#include "screens/zamp_game_multiplayer.hpp"
#include "screens/zamp_home_ids.hpp"

namespace {

// The connector is a child of the stage, not one of the scene's modules, so the scene must already
// be on the stage. Otherwise this gives null and the constructor fails the turn.
std::shared_ptr<mc_app42> find_connector(const app_stage_wendrake& scene) {
    const auto* stage = scene.get_stage();
    if (!stage) return nullptr;
    for (const auto& child : stage->children())
        if (auto c = std::dynamic_pointer_cast<mc_app42>(child)) return c;
    return nullptr;
}

}  // namespace

play_turn::play_turn(app_stage_wendrake& scene, std::shared_ptr<cloud::cloud_services> cloud, int seconds, int letters,
                     const robot_player* robot, bool headless)
    : scene_(scene), cloud_(std::move(cloud)), connector_(find_connector(scene)), robot_(robot), headless_(headless) {
    // The object still stands after this failure, but it listens to nothing, and its first
    // before_frame returns false.
    if (!cloud_ || !cloud_->client || !connector_) {
        fail("the challenges' cloud store is not open");
        return;
    }
    // The sign-in answers with the player document's write; the list follows on the data channel.
    events::listen(ProjectEvent::APP42_EVENTS, *this, life_, &play_turn::hear);
    events::listen(ProjectEvent::CARGAR_DATOS, *this, life_, &play_turn::hear);
    // The options of the player's next new match; a claimed match brings its own.
    auto& d = GlobalObjects::datos;
    d.set(match_keys::challenge_time, seconds);
    d.set(match_keys::challenge_letters, letters);
    // Sent last, so that hear is listening and the options are set before the screen can cause any
    // answer.
    EventCentral::getInstance().send(ProjectEvent::CHANGE_SCREEN, zamp_home_ids::set_challenges);
}

void play_turn::hear(const ProjectEvent& e) {
    // One table serves all instances, so each handler gets its object as an argument. Either id of
    // a pair raises the flag, and flags are not lowered again, so the answers may come in any
    // order.
    static const events::id_table<play_turn> table = {
        {mc_app42_ids::actualizar_usuario, [](play_turn& t, const ProjectEvent&) { t.signed_in_ = true; }},
        {mc_app42_ids::crear_perfil_usuario, [](play_turn& t, const ProjectEvent&) { t.signed_in_ = true; }},
        {mc_app42_ids::sin_turnos, [](play_turn& t, const ProjectEvent&) { t.listed_ = true; }},
        {mc_app42_ids::turnos, [](play_turn& t, const ProjectEvent&) { t.listed_ = true; }},
    };
    events::dispatch(table, *this, e);
}

// Returns false so that a phase method can hand it straight on as "the run is over".
bool play_turn::fail(std::string why) {
    phase_ = phase::failed;
    failure_ = std::move(why);
    return false;
}

// Counts on each call, so call it at most once a frame. The bound is 60 * 30 = 1800: the 1801st
// call in a phase is the first to return true.
bool play_turn::waited_too_long() {
    return ++waited_ > wait_frames;
}

void play_turn::next(phase p) {
    phase_ = p;
    waited_ = 0;
}

// Without a pause, headless frames could use up their 1800 waits before a network replies. The
// division is whole, so each sleep asks for 16 ms, about 29 seconds over the full bound.
void play_turn::let_store_answer() const {
    // A window's frames keep to the real clock already.
    if (!headless_) return;
    if (auto* file = dynamic_cast<cloud::embedded_cloud_client*>(cloud_->client.get())) {
        file->wait_idle();
        return;
    }
    // A networked service answers in its own time: the frame waits as long as a frame lasts.
    std::this_thread::sleep_for(std::chrono::milliseconds(1000 / 60));
}

bool play_turn::before_frame() {
    switch (phase_) {
        case phase::entering:
            return enter();
        case phase::searching:
            return search();
        case phase::playing:
            return play();
        case phase::storing:
            return store();
        case phase::stored:
            // Without a robot this stays true and the person plays on. With one, the run also
            // waits for the robot to finish.
            return !robot_ || !robot_->finished();
        case phase::failed:
            return false;
    }
    return false;
}

bool play_turn::enter() {
    const auto challenges = find_module<zamp_challenges>(scene_);
    const bool shown = challenges && challenges->visible();
    // All three are needed: the screen may show before the sign-in or the list has arrived. If
    // time runs out, the screen's visibility picks the reason given.
    if (shown && signed_in_ && listed_) {
        // The random-opponent button.
        EventCentral::getInstance().send(ProjectEvent::CHANGE_SCREEN, zamp_challenges_ids::bot_random);
        next(phase::searching);
        return true;
    }
    if (waited_too_long())
        return fail(shown ? "the cloud store did not answer the sign-in and the match list"
                          : engine::key("the challenges did not open (the network check may find this machine "
                                        "offline; the setting ",
                                        engine::setting_names::force_online, " opens them)"));
    let_store_answer();
    return true;
}

bool play_turn::search() {
    const auto board = find_module<zamp_game_multiplayer>(scene_);
    if (board && board->visible()) {
        next(phase::playing);
        return true;
    }
    if (waited_too_long()) return fail("the cloud store opened no match to play");
    let_store_answer();
    return true;
}

bool play_turn::play() {
    // The turn's end asks the connector to store its record.
    if (connector_->writes().asked > 0) {
        next(phase::storing);
        return true;
    }
    // The order of the tests matters: waited_ grows only once the robot has finished, so the play
    // itself is not bounded here, and a person's turn never times out.
    if (robot_ && robot_->finished() && waited_too_long())
        return fail("the turn ended without a record for the cloud store");
    return true;
}

bool play_turn::store() {
    const auto& tally = connector_->writes();
    // This phase starts only after asked has passed 0, so equal counts cannot mean that nothing
    // was written. With 2 asked and 1 stored it goes on waiting.
    if (tally.stored == tally.asked) {
        next(phase::stored);
        // Asks again in the new phase, so that a robot already finished ends the run now and not a
        // frame later.
        return before_frame();
    }
    if (tally.refused > 0) return fail("the cloud store refused the turn's record");
    if (tally.kept > 0)
        return fail("the cloud store could not be reached; the turn waits in the local store for the next sign-in");
    if (waited_too_long()) return fail("the cloud store did not confirm the turn's record");
    let_store_answer();
    return true;
}
