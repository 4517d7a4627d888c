// A save that is cut off by the process dying must leave the store as it was before that save or
// as it is after it, never a mix of the two and never an empty store.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "display/alertas/alert_game_status_ids.hpp"
#include "display/huds/hud_single_ids.hpp"
#include "engine/runtime.hpp"
#include "events/EventCentral.hpp"
#include "events/GlobalObjects.hpp"
#include "managers/level_tables_keys.hpp"
#include "managers/manager_achieves_ids.hpp"
#include "managers/manager_levels_ids.hpp"
#include "managers/manager_shared.hpp"
#include "managers/manager_shared_ids.hpp"
#include "managers/manager_shared_keys.hpp"
#include "screens/zamp_game_single_ids.hpp"
#include "support/temp_dir.hpp"

namespace {

std::vector<std::string> won_group() {
    std::vector<std::string> g;
    for (int p = 1; p <= 5; ++p)
        for (int l = 1; l <= 50; ++l) {
            g.push_back(level_tables_keys::of(p, level_tables_keys::_words_, l));
            g.push_back(level_tables_keys::of(p, level_tables_keys::_score_, l));
        }
    for (int p = 1; p <= 4; ++p) g.push_back(engine::key(alert_game_status_keys::current_pos_path_, p));
    return g;
}

// Saves without end, each save of "save_won" and "save_achieves" filled with one round number,
// and reports every finished round through the pipe. With `stall` it stops for good in the
// middle of the third "save_won", after part of it has reached the file, and says so.
[[noreturn]] void save_for_ever(const std::string& dir, int start_round, int report_fd, bool stall) {
    EventCentral::getInstance().reset();
    GlobalObjects::datos.clear();
    auto clock = std::make_shared<engine::manual_wall_clock>();
    auto m = engine::make<manager_shared>(manager_shared::open_store(dir, clock->now_ms()), clock);
    engine::runtime::current().stage().add_child(m);
    EventCentral::getInstance().send(ProjectEvent::SHARED_EVENT, manager_shared_ids::init_app);
    const auto group = won_group();
    int stall_round = stall ? start_round + 2 : -1, round = start_round;
    if (stall) {
        m->store().set_cache_pages(1);
        m->store().set_write_observer([&](std::size_t rows) {
            if (round != stall_round || rows != 400) return;
            const char stalled = 2;
            if (::write(report_fd, &stalled, 1) != 1) ::_exit(3);
            for (;;) ::pause();
        });
    }
    for (;; ++round) {
        for (const auto& k : group) GlobalObjects::datos.set(k, round);
        EventCentral::getInstance().send(ProjectEvent::SHARED_EVENT, manager_shared_ids::save_won);
        // Every other round the two saves fall in different frames, so they are two commits.
        if (round % 2 == 1) engine::runtime::current().step();
        for (const char* k :
             {zamp_game_single_keys::achv_words, zamp_game_single_keys::achv_streak, hud_single_keys::achv_samecolor,
              manager_levels_keys::achv_streak_level, manager_shared_keys::achv_invite_friends})
            GlobalObjects::datos.set(k, round);
        for (int n = 1; n <= 30; ++n)
            GlobalObjects::datos.set(engine::key(manager_achieves_keys::achieve_get_, n), round % 2 == 1);
        EventCentral::getInstance().send(ProjectEvent::SHARED_EVENT, manager_shared_ids::save_achieves);
        m->store().sync();
        const char done = 1;
        if (::write(report_fd, &done, 1) != 1) ::_exit(3);
    }
}

TEST(local_store_crash, AKilledSaverLeavesAStoreThatOpensWithWholeGroups) {
    test_support::temp_dir dir;
    engine::runtime rt{720, 1280, std::make_shared<engine::manual_wall_clock>()};
    int finished_rounds = 0;
    for (int kill = 0; kill < 6; ++kill) {
        // Every other child is killed wherever it happens to be, the others halfway into a save.
        const bool stall = kill % 2 == 1;
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const int start_round = 1000 * (kill + 1);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            save_for_ever(dir.path(), start_round, fds[1], stall);
        }
        ::close(fds[1]);
        // Let it finish a few rounds, then kill it wherever it is: most of its time is spent
        // inside a save's transaction.
        const int rounds_before_kill = stall ? 2 : 3 + kill;
        for (int i = 0; i < rounds_before_kill; ++i) {
            char b;
            ASSERT_EQ(::read(fds[0], &b, 1), 1);
            ASSERT_EQ(b, 1);
        }
        if (stall) {
            char b;
            ASSERT_EQ(::read(fds[0], &b, 1), 1);
            ASSERT_EQ(b, 2);
        }
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ::close(fds[0]);
        ASSERT_TRUE(WIFSIGNALED(status));
        finished_rounds = start_round + rounds_before_kill - 1;
        const std::string file = manager_shared::store_file(dir.path());
        if (stall) {
            // The save was cut off with its journal on disk: opening must roll it back.
            EXPECT_TRUE(std::filesystem::exists(file + "-journal"));
        }

        auto s = manager_shared::open_store(dir.path(), 0);
        ASSERT_FALSE(s->in_memory());
        EXPECT_EQ(s->moved_aside_to(), "");
        EXPECT_EQ(s->size(), 569u);
        EXPECT_EQ(s->get(manager_shared_keys::marker), engine::value("activar"));
        const auto won = s->get(level_tables_keys::of(1, level_tables_keys::_words_, 1)).as_int();
        if (stall) {
            EXPECT_EQ(won, finished_rounds);
        } else {
            EXPECT_GE(won, finished_rounds);
        }
        for (const auto& k : won_group()) ASSERT_EQ(s->get(k).as_int(), won) << k;
        const auto achv = s->get(zamp_game_single_keys::achv_words).as_int();
        EXPECT_TRUE(achv == won || achv == won - 1) << achv << " after " << won;
        for (const char* k : {zamp_game_single_keys::achv_streak, hud_single_keys::achv_samecolor,
                              manager_levels_keys::achv_streak_level, manager_shared_keys::achv_invite_friends})
            ASSERT_EQ(s->get(k).as_int(), achv) << k;
        for (int n = 1; n <= 30; ++n)
            ASSERT_EQ(s->get(engine::key(manager_achieves_keys::achieve_get_, n)), engine::value(achv % 2 == 1)) << n;
    }
}

}  // namespace
