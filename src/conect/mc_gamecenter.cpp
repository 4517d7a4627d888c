#include "conect/mc_gamecenter.hpp"

#include "conect/mc_gamecenter_ids.hpp"
#include "engine/runtime.hpp"
#include "events/EventCentral.hpp"
#include "events/GlobalObjects.hpp"
#include "events/listen.hpp"
#include "managers/manager_shared_keys.hpp"

std::int64_t mc_gamecenter::leaderboard_score() {
    std::int64_t sum = 0;
    for (int path = 1; path <= 4; ++path)
        sum += GlobalObjects::datos.get_int(engine::key(manager_shared_keys::total_score_level_, path));
    return sum;
}

void mc_gamecenter::on_added_to_stage() {
    const auto& settings = *engine::runtime::current().services().settings;
    // The local leaderboard needs no identifier; one that is given must have the form.
    if (settings.has(engine::setting_names::leaderboard_id)) {
        auto id = settings.key(engine::setting_names::leaderboard_id, engine::key_forms::leaderboard_id);
        off_ = !id;
        leaderboard_id_ = id.value_or("");
    }
    events::listen(ProjectEvent::GAME_CENTER, this, &mc_gamecenter::handle);
}

void mc_gamecenter::handle(const ProjectEvent& e) {
    auto& game = *engine::runtime::current().services().game;
    auto& datos = GlobalObjects::datos;
    const std::string id = e.id_text();
    if (id == mc_gamecenter_ids::autenticar) {
        if (datos.get_bool(mc_gamecenter_keys::log_gamecenter)) return;
        // Set before anything is asked, and never cleared: one attempt per run, failed or not.
        datos.set(mc_gamecenter_keys::log_gamecenter, true);
        if (off_ || !game.supported()) return;
        // The answers change nothing; they are listened to as the client expects.
        game.sign_in({[] {}, [] {}, [](const std::string&) {}});
    } else if (id == mc_gamecenter_ids::abrir_leaderboard) {
        if (!off_) game.show_leaderboard(leaderboard_id_);
    } else if (id == mc_gamecenter_ids::set_score) {
        if (!off_ && datos.get_bool(mc_gamecenter_keys::log_gamecenter))
            game.report_score(leaderboard_id_, leaderboard_score());
    }
}
