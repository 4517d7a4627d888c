// The whole game under a monkey, with the challenges online: random taps on what is shown,
// random points, drags, back keys and deactivations over every screen, several devices that take
// turns on one shared cloud store file, each device's own store kept from one of its runs to the
// next. After every action the state must be one a player can reach: coins never below 0, every
// path position on the map, no single-player board on a level outside the map, and a won level
// leaves its path above it.
//
// Seeded: WENDRAKE_MONKEY_SEED (default 1). By default 20 runs of 3000 actions, some seconds, so
// that CI runs it: at that size seed 1 comes upon a search left before its answer that opened the
// single-player board on level 0. WENDRAKE_MONKEY_RUNS and WENDRAKE_MONKEY_ACTIONS make it larger
// by hand, e.g. 50 and 5000; WENDRAKE_MONKEY_VERBOSE=1 tells each run's end.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

#include "display/alertas/alert_game_status_ids.hpp"
#include "events/listen.hpp"
#include "managers/level_tables_keys.hpp"
#include "managers/manager_coins_ids.hpp"
#include "managers/manager_levels_ids.hpp"
#include "screens/zamp_game_single.hpp"
#include "support/game_harness.hpp"
#include "support/temp_dir.hpp"

namespace {

using test_support::game_harness;

std::uint64_t env_number(const char* name, std::uint64_t fallback) {
    const char* v = std::getenv(name);
    if (!v || !*v) return fallback;
    return std::strtoull(v, nullptr, 10);
}

// Every shown, touchable node with an area inside the screen.
void touch_targets(const engine::node& n, const engine::node& stage, std::vector<const engine::node*>& out) {
    if (!n.visible() || !n.touchable()) return;
    if (&n != &stage) {
        const auto b = n.bounds_in(&stage);
        const float cx = b.x + b.width / 2, cy = b.y + b.height / 2;
        if (b.width > 0 && b.height > 0 && cx >= 0 && cy >= 0 && cx < game_harness::screen_width &&
            cy < game_harness::screen_height)
            out.push_back(&n);
    }
    for (const auto& c : n.children()) touch_targets(*c, stage, out);
}

class monkey {
public:
    monkey(game_harness& h, std::mt19937_64& rng) : h_(h), rng_(rng) {
        events::listen(ProjectEvent::SHARED_EVENT, *this, life_, [](monkey& m, const ProjectEvent& e) {
            if (e.id_text() == "save_won") m.check_won();
        });
    }

    void act() {
        const int pick = roll(100);
        if (pick < 55)
            tap_something();
        else if (pick < 63)
            tap_point();
        else if (pick < 73)
            drag();
        else if (pick < 80)
            h_.rt.press_back();
        else if (pick < 84)
            deactivate();
        h_.run(1 + roll(pick < 84 ? 20 : 240));
        check();
    }

    // Empty while all is well; else what went wrong first.
    std::string fault;

    void check() {
        if (!fault.empty()) return;
        auto& d = h_.datos();
        std::ostringstream why;
        if (d.get_int(manager_coins_keys::coins) < 0) why << "coins " << d.get_int(manager_coins_keys::coins);
        for (int path = 1; path <= 4; ++path) {
            const auto key = "current_pos_path_" + std::to_string(path);
            if (!d.has(key)) continue;
            const auto pos = d.get_int(key);
            if (pos < 1 || pos > 50) why << key << " " << pos;
            for (const char* kind : {"_words_", "_score_"})
                if (d.has(level_tables_keys::level_ + std::to_string(path) + kind + "0"))
                    why << "a best result of level 0";
        }
        if (h_.game->visible() && d.get_text(manager_levels_keys::board_type_game) == "SINGLE") {
            const auto level = d.get_int(manager_levels_keys::current_level);
            if (level < 1 || level > 50) why << "the level screen shows level " << level;
        }
        fault = why.str();
    }

private:
    int roll(int n) { return static_cast<int>(rng_() % static_cast<std::uint64_t>(n)); }
    float coord(int size) { return static_cast<float>(roll(size)); }

    void check_won() {
        auto& d = h_.datos();
        const auto path = d.get_int(manager_levels_keys::current_path),
                   level = d.get_int(manager_levels_keys::current_level);
        const auto pos = d.get_int(alert_game_status_keys::current_pos_path_ + std::to_string(path));
        if (fault.empty() && (level < 1 || level > 50 || pos <= level) && !(level == 50 && pos == 50)) {
            std::ostringstream why;
            why << "level " << level << " of path " << path << " won with the path at " << pos;
            fault = why.str();
        }
    }
    void tap_something() {
        std::vector<const engine::node*> targets;
        touch_targets(h_.stage(), h_.stage(), targets);
        if (targets.empty()) return tap_point();
        const auto b =
            targets[static_cast<std::size_t>(roll(static_cast<int>(targets.size())))]->bounds_in(&h_.stage());
        h_.tap(b.x + b.width / 2, b.y + b.height / 2);
    }
    void tap_point() { h_.tap(coord(game_harness::screen_width), coord(game_harness::screen_height)); }
    void drag() {
        float x = coord(game_harness::screen_width), y = coord(game_harness::screen_height);
        h_.rt.queue_touch(0, engine::touch_phase::began, x, y);
        h_.rt.step();
        const float dx = static_cast<float>(roll(81) - 40), dy = static_cast<float>(roll(161) - 80);
        for (int i = 0, n = 2 + roll(6); i < n; ++i) {
            x += dx, y += dy;
            h_.rt.queue_touch(0, engine::touch_phase::moved, x, y);
            h_.rt.step();
        }
        h_.rt.queue_touch(0, engine::touch_phase::ended, x, y);
        h_.rt.step();
    }
    void deactivate() {
        h_.rt.lifecycle(engine::lifecycle_event::deactivate);
        h_.run(1 + roll(30));
        h_.rt.lifecycle(engine::lifecycle_event::activate);
    }

    game_harness& h_;
    std::mt19937_64& rng_;
    events::lifetime life_;
};

TEST(monkey, TheWholeGameWithTheChallengesOnlineReachesNoImpossibleState) {
    const auto runs = env_number("WENDRAKE_MONKEY_RUNS", 20);
    const auto actions = env_number("WENDRAKE_MONKEY_ACTIONS", 3000);
    const auto seed = env_number("WENDRAKE_MONKEY_SEED", 1);
    constexpr std::uint64_t devices = 3;
    test_support::temp_dir work;
    const std::string cloud_file = work.file("cloud.sqlite");
    int ended_on_a_level = 0;
    for (std::uint64_t run = 0; run < runs; ++run) {
        SCOPED_TRACE("run " + std::to_string(run) + " of seed " + std::to_string(seed));
        std::mt19937_64 rng(seed * 1000003 + run);
        game_harness h(game_harness::setup{.seed = seed * 7919 + run,
                                           .store_file = work.file("device_" + std::to_string(run % devices)),
                                           .cloud_file = cloud_file});
        h.run(90);
        monkey m(h, rng);
        std::uint64_t done = 0;
        std::set<std::string> seen;
        for (; done < actions && m.fault.empty(); ++done) {
            m.act();
            for (const auto& mod : h.app->modules())
                if (mod->visible()) seen.insert(typeid(*mod).name());
        }
        EXPECT_EQ(m.fault, "") << "after " << done << " actions";
        ended_on_a_level += h.game->visible() ? 1 : 0;
        if (std::getenv("WENDRAKE_MONKEY_VERBOSE"))
            std::fprintf(stderr, "monkey run %llu: %llu actions, screen %s, coins %lld, %zu screens seen, frame %llu\n",
                         static_cast<unsigned long long>(run), static_cast<unsigned long long>(done),
                         h.game->visible() ? "level" : "other",
                         static_cast<long long>(h.datos().get_int(manager_coins_keys::coins)), seen.size(),
                         static_cast<unsigned long long>(h.rt.frame_count()));
        if (h.cloud && h.cloud->client) h.run(5);
    }
    RecordProperty("runs_ending_on_a_level", ended_on_a_level);
}

}  // namespace
