/*
 * Puts a running game on the challenges screen and feeds it match records. A test fills in a
 * match_doc, turns it into a record with make() and hands a list of them to send_turnos, which
 * sends it as an event. The rows are then reached through list(), and centre_of gives the stage
 * point to pass to touch.
 */
#pragma once
// The whole game headless on the challenges screen, with match records as the cloud sends them.
#include <memory>
#include <string>

#include "app_stage_wendrake_ids.hpp"
#include "conect/mc_app42_ids.hpp"
#include "display/elements/mc_item_challenge.hpp"
#include "engine/value.hpp"
#include "menus/menu_challenges.hpp"
#include "screens/zamp_challenges.hpp"
#include "support/game_harness.hpp"

namespace test_support {

// One match document as the list receives it; the local player is "me".
struct match_doc {
    std::string p1 = "me", p2 = "bo";
    bool ended = false;
    engine::value winner = "";
    engine::value turn = "me";
    engine::value words_1 = 0, words_2 = 0;
    std::string photo_2 = "";

    engine::value make() const {
        // The id is built from the two players alone: the defaults give "doc-mebo", and two
        // documents of the same pair share one id.
        engine::record r{{"id", "doc-" + p1 + p2},
                         {"player_1_id", p1},
                         {"player_2_id", p2},
                         {"player_1_alias", p1 == "me" ? "Me" : "Ann"},
                         {"player_2_alias", p2 == "me" ? "Me" : (p2.empty() ? "Opponent" : "Bo")},
                         {"player_1_photo", ""},
                         {"player_2_photo", photo_2},
                         {"isMatchEnded", ended},
                         {"Ganador", winner},
                         {"Turno", turn}};
        // An absent count leaves its key out of the record, while the default 0 is written as a
        // count.
        if (!words_1.is_absent()) r["player_1_words"] = words_1;
        if (!words_2.is_absent()) r["player_2_words"] = words_2;
        return engine::value(std::move(r));
    }
};

// The first module that is a T, or null when there is none.
template <class T>
std::shared_ptr<T> module_of(const app_stage_wendrake& app) {
    for (const auto& m : app.modules())
        if (auto t = std::dynamic_pointer_cast<T>(m)) return t;
    return nullptr;
}

class challenges_game : public game_harness {
public:
    challenges_game() {
        // Set before the screen opens, so the id is in place for whatever opening does and for
        // every match sent later.
        datos().set(mc_app42_keys::localPlayer_id, "me");
        screen = module_of<zamp_challenges>(*app);
        EventCentral::getInstance().send(ProjectEvent::CHANGE_SCREEN, app_stage_wendrake_ids::open_challenges);
        run_seconds(1.2);  // faded in, the menu button popped
    }
    menu_challenges& list() const { return *screen->menu; }
    void send_turnos(const engine::list& matches) {
        EventCentral::getInstance().send(ProjectEvent::CARGAR_DATOS, mc_app42_ids::turnos,
                                         {{mc_app42_keys::turnos, engine::value(matches)}});
    }
    // A finger's whole way, each phase in its own frame.
    void touch(engine::touch_phase phase, float x, float y) {
        rt.queue_touch(0, phase, x, y);
        frame();
    }
    engine::point centre_of(const engine::node& n) {
        // Measured in the stage's frame, the one touches are given in, not in the node's own.
        const auto b = n.bounds_in(&stage());
        return {b.x + b.width / 2, b.y + b.height / 2};
    }

    std::shared_ptr<zamp_challenges> screen;
};

}  // namespace test_support
