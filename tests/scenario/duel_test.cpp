// A whole duel between two game processes, each with its own data folder, over one cloud store:
// the embedded store's file, and (in the service tests) a wendrake-cloud service on loopback;
// the challenge board is a stand-in that ends each turn with a given word count. A third process
// racing the claim of one waiting match never shares it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "managers/match_keys.hpp"
#include "match/cloud_values.hpp"
#include "match/match_record.hpp"
#include "support/cloud_players.hpp"
#include "support/temp_dir.hpp"
#ifdef WENDRAKE_NETWORKED_FORM
#include "networked_place.hpp"
#endif

namespace {

namespace k = match_keys;
using test_support::cloud_player;

// Runs `body` in a child process; its result (or what went wrong) comes back as JSON.
pid_t start_child(const std::string& out_file, const std::function<nlohmann::json()>& body) {
    const pid_t pid = ::fork();
    if (pid != 0) return pid;
    nlohmann::json result;
    try {
        result = body();
    } catch (const std::exception& e) {
        result = {{"error", e.what()}};
    }
    std::ofstream(out_file) << result.dump();
    std::fflush(nullptr);
    ::_exit(0);
}

nlohmann::json finish_child(pid_t pid, const std::string& out_file) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    std::ifstream in(out_file);
    auto j = nlohmann::json::parse(in, nullptr, false);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the player's process failed";
    EXPECT_FALSE(j.is_discarded()) << "the player's process gave no result";
    EXPECT_FALSE(j.contains("error")) << j.dump();
    return j.is_discarded() ? nlohmann::json::object() : j;
}

nlohmann::json run_child(const std::string& out_file, const std::function<nlohmann::json()>& body) {
    return finish_child(start_child(out_file, body), out_file);
}

void require(bool ok, const std::string& what) {
    if (!ok) throw std::runtime_error(what);
}

// The player enters the challenges (a new one is made and signs in) and its list has loaded.
void sign_in(cloud_player& p) {
    p.enter_challenges();
    require(p.settle([&] { return p.h.datos().get_bool("serverconect"); }), "no sign-in");
}

// A random search that ends on the board, then the board's turn of `words` words, stored.
nlohmann::json search_and_play(cloud_player& p, int words) {
    const int before = p.boards_opened;
    p.send_app42(mc_app42_ids::cargar_random);
    require(p.settle([&] { return p.boards_opened > before; }), "the board never opened");
    nlohmann::json out = {{"claimed", !p.h.datos().get_bool(k::crearjuego)},
                          {"match_id", p.h.datos().get_text(k::match_id)},
                          {"waiting", p.h.datos().get_text(k::Esperando)}};
    p.end_turn(words);
    p.settle([&] { return p.h.datos().get_text(mc_app42_keys::cloud_outbox).empty(); });
    p.settle();
    return out;
}

// The list as the connector last sent it: "turnos" rows, or none.
struct list_catcher {
    list_catcher() {
        events::listen(ProjectEvent::CARGAR_DATOS, *this, life, [](list_catcher& c, const ProjectEvent& e) {
            if (e.id_text() == mc_app42_ids::turnos) c.rows = cloud_values::to_json(e.param(mc_app42_keys::turnos));
            if (e.id_text() == mc_app42_ids::sin_turnos) c.rows = nlohmann::json::array();
        });
    }
    nlohmann::json rows;
    events::lifetime life;
};

struct duel_form {
    std::string name;
    std::function<std::unique_ptr<test_support::cloud_place>(const std::string& folder)> make;
};

inline void PrintTo(const duel_form& f, std::ostream* os) {
    *os << f.name;
}

std::vector<duel_form> duel_forms() {
#ifdef WENDRAKE_NETWORKED_FORM
    return {{"networked",
             [](const std::string& folder) { return std::make_unique<server_test::networked_place>(folder); }}};
#else
    return {
        {"embedded", [](const std::string& folder) { return std::make_unique<test_support::embedded_place>(folder); }}};
#endif
}

class duel : public ::testing::TestWithParam<duel_form> {
protected:
    test_support::temp_dir work;
    std::unique_ptr<test_support::cloud_place> place = GetParam().make(work.path());
};

TEST_P(duel, TwoProcessesPlayAWholeDuelAndBothSeeTheWinner) {
    const std::string ann = work.file("ann.sqlite"), bo = work.file("bo.sqlite");

    const auto first = run_child(work.file("a1.json"), [&] {
        cloud_player a(ann, *place);
        sign_in(a);
        auto turn = search_and_play(a, 3);
        turn["key"] = a.key();
        return turn;
    });
    EXPECT_EQ(first.value("claimed", true), false);
    EXPECT_EQ(first.value("waiting", ""), "true");
    const std::string ann_key = first.value("key", "");

    const auto second = run_child(work.file("b1.json"), [&] {
        cloud_player b(bo, *place, true);
        sign_in(b);
        auto turn = search_and_play(b, 5);
        turn["key"] = b.key();
        turn["won"] = b.h.datos().get_int(k::challenge_won);
        list_catcher list;
        b.send_app42(mc_app42_ids::cargar_turnos);
        b.settle([&] { return !list.rows.is_null(); });
        turn["list"] = list.rows;
        turn["replays"] = nlohmann::json::array();
        // The same end write again: under its own key the first answer comes back and nothing is
        // counted or told twice; under a new key the store refuses it.
        auto* faults = b.faults();
        std::string end_key;
        for (std::size_t i = 0; i < faults->calls.size(); ++i)
            if (faults->calls[i] == "update_by_id") end_key = faults->write_keys[i];
        mc_app42::match_write replay;
        replay.insert = false;
        replay.doc = cloud_values::to_json(engine::value(match_record::end_document(b.h.datos())));
        replay.match_id = b.h.datos().get_text(k::match_id);
        replay.push_to = first.value("key", "");
        replay.push_text = "told twice";
        replay.counts_win = true;
        for (const std::string& key : {end_key, std::string("a-new-key")}) {
            replay.idempotency_key = key;
            b.connector()->store_match(replay);
            b.settle();
            turn["replays"].push_back(b.h.datos().get_int(k::challenge_won));
        }
        return turn;
    });
    EXPECT_EQ(second.value("claimed", false), true);
    const auto stored = place->matches();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(second.value("match_id", ""), stored[0].id);
    EXPECT_EQ(second.value("won", 0), 1);
    EXPECT_EQ(second["replays"], nlohmann::json::array({1, 1}));
    const std::string bo_key = second.value("key", "");
    ASSERT_EQ(second["list"].size(), 1u) << second.dump();
    const auto& row = second["list"][0];
    EXPECT_EQ(row.value(k::Ganador, ""), bo_key);
    EXPECT_EQ(row.value(k::player_1_words, -1), 3);
    EXPECT_EQ(row.value(k::player_2_words, -1), 5);
    EXPECT_EQ(row.value(k::isMatchEnded, false), true);

    EXPECT_EQ(place->pushes_to(ann_key), std::vector<std::string>{"Player has beaten you."});

    const auto again = run_child(work.file("a2.json"), [&] {
        cloud_player a(ann, *place);
        list_catcher list;
        sign_in(a);
        a.settle([&] { return !list.rows.is_null(); });
        nlohmann::json out = {{"list", list.rows}};
        require(list.rows.size() == 1, "the list has no match");
        // Opens the ended match from the list, then asks for a rematch, as its rows and the
        // status panel's rematch button do.
        a.send_app42(mc_app42_ids::start_Match, {{mc_app42_keys::room, cloud_values::from_json(list.rows[0])}});
        a.settle([&] { return a.boards_opened == 1; });
        a.send_app42(mc_app42_ids::start_Rematch);
        require(a.settle([&] { return a.boards_opened == 2; }), "no rematch board");
        out["rematch_against"] = a.h.datos().get_text(k::player_2_id);
        a.end_turn(4);
        a.settle([&] { return a.h.datos().get_text(mc_app42_keys::cloud_outbox).empty(); });
        a.settle();
        return out;
    });
    ASSERT_EQ(again["list"].size(), 1u) << again.dump();
    EXPECT_EQ(again["list"][0].value(k::Ganador, ""), bo_key);
    EXPECT_EQ(again["list"][0].value(k::player_1_words, -1), 3);
    EXPECT_EQ(again["list"][0].value(k::player_2_words, -1), 5);
    EXPECT_EQ(again.value("rematch_against", ""), bo_key);
    EXPECT_EQ(place->pushes_to(bo_key), std::vector<std::string>{"Player has challenged you!"});
}

TEST_P(duel, TwoJoinersRacingForOneWaitingMatchNeverShareIt) {
    const auto made = run_child(work.file("a.json"), [&] {
        cloud_player a(work.file("ann.sqlite"), *place);
        sign_in(a);
        return search_and_play(a, 3);
    });
    const auto stored = place->matches();
    ASSERT_EQ(stored.size(), 1u) << made.dump();
    const std::string waiting = stored[0].id;

    // Both search at once; each plays whatever its search gave it.
    const pid_t b = start_child(work.file("b.json"), [&] {
        cloud_player p(work.file("bo.sqlite"), *place);
        sign_in(p);
        return search_and_play(p, 4);
    });
    const pid_t c = start_child(work.file("c.json"), [&] {
        cloud_player p(work.file("cy.sqlite"), *place);
        sign_in(p);
        return search_and_play(p, 5);
    });
    const auto bo = finish_child(b, work.file("b.json")), cy = finish_child(c, work.file("c.json"));
    int joined = 0;
    for (const auto& r : {bo, cy}) {
        if (r.value("claimed", false)) {
            ++joined;
            EXPECT_EQ(r.value("match_id", ""), waiting);
        } else {
            EXPECT_EQ(r.value("waiting", ""), "true") << "the other makes a match of their own: " << r.dump();
        }
    }
    EXPECT_EQ(joined, 1);
    // The joined match ended once, by its joiner; the loser's own match waits.
    int ended = 0, open = 0;
    for (const auto& m : place->matches()) {
        ended += m.body.value(k::isMatchEnded, false);
        open += m.body.value(k::Esperando, "") == std::string("true");
    }
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(open, 1);
}

INSTANTIATE_TEST_SUITE_P(stores, duel, ::testing::ValuesIn(duel_forms()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
