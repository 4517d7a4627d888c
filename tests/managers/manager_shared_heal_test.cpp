// A store that heals: each kind of damage found at a start puts the last good copy back, with a
// line that says so and that the copy is older, and keeps the damaged file; a disk that fills up
// tells the player once and loses nothing that was saved before.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "conect/mc_facebook_ids.hpp"
#include "display/alertas/alert_game_status_ids.hpp"
#include "engine/bag.hpp"
#include "engine/runtime.hpp"
#include "engine/services/service_fakes.hpp"
#include "events/EventCentral.hpp"
#include "events/GlobalObjects.hpp"
#include "managers/level_tables_keys.hpp"
#include "managers/manager_coins_ids.hpp"
#include "managers/manager_lives_ids.hpp"
#include "managers/manager_shared.hpp"
#include "managers/manager_shared_ids.hpp"
#include "support/harness.hpp"
#include "support/temp_dir.hpp"

namespace {

namespace fs = std::filesystem;

struct healing_store : ::testing::Test {
    test_support::temp_dir dir;
    std::shared_ptr<engine::manual_wall_clock> clock = std::make_shared<engine::manual_wall_clock>(1'767'225'600'000);
    engine::runtime rt{720, 1280, clock};
    std::shared_ptr<engine::recording_alerts> alerts = std::make_shared<engine::recording_alerts>();
    std::shared_ptr<manager_shared> running;
    std::string file = manager_shared::store_file(dir.path());

    void SetUp() override {
        rt.services().alerts = alerts;
        reset();
    }
    void TearDown() override { reset(); }
    static void reset() {
        EventCentral::getInstance().reset();
        GlobalObjects::datos.clear();
    }
    static engine::bag& datos() { return GlobalObjects::datos; }

    // A start of the game over the folder, the one before it ended with all its saves written.
    manager_shared& start() {
        stop();
        running = engine::make<manager_shared>(manager_shared::open_store(dir.path(), clock->now_ms()), clock);
        rt.stage().add_child(running);
        EventCentral::getInstance().send(ProjectEvent::SHARED_EVENT, manager_shared_ids::init_app);
        rt.step();
        return *running;
    }
    void stop() {
        if (!running) return;
        running->store().sync();
        rt.stage().remove_child(running);
        running.reset();
        reset();
    }
    void save(const char* id) {
        EventCentral::getInstance().send(ProjectEvent::SHARED_EVENT, id);
        rt.step();
    }
    // Two runs: the second starts clean, so its start keeps a copy with 777 coins and a won
    // level; it then saves 999 coins, which the copy does not hold.
    void play_two_runs() {
        start();
        datos().set(manager_coins_keys::coins, 777);
        datos().set(level_tables_keys::of(1, level_tables_keys::_words_, 1), 4);
        datos().set(level_tables_keys::of(1, level_tables_keys::_score_, 1), 120);
        datos().set(engine::key(alert_game_status_keys::current_pos_path_, 1), 2);
        save("save_coins");
        save("save_won");
        start();
        ASSERT_TRUE(running->store().sync());
        ASSERT_TRUE(fs::exists(engine::kv_store::last_good_file(file)));
        datos().set(manager_coins_keys::coins, 999);
        save("save_coins");
        stop();
    }
};

std::string read_all(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void write_all(const std::string& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Flips the lowest bit of the byte at `at` past the first place where `near` is found.
void flip_after(const std::string& file, const std::string& near, std::size_t at) {
    std::string bytes = read_all(file);
    const auto pos = bytes.find(near);
    ASSERT_NE(pos, std::string::npos) << near;
    bytes[pos + at] = static_cast<char>(bytes[pos + at] ^ 1);
    write_all(file, bytes);
}

std::string pragma(const std::string& file, const char* sql) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    std::string out;
    sqlite3_exec(
        db, sql,
        [](void* o, int, char** v, char**) {
            *static_cast<std::string*>(o) += v[0] ? v[0] : "";
            return 0;
        },
        &out, nullptr);
    sqlite3_close(db);
    return out;
}

struct damage {
    const char* name;
    std::function<void(const std::string& file)> apply;
    const char* said;  // what the stderr line says happened
};

TEST_F(healing_store, EachDamageBringsBackTheLastGoodCopyAndKeepsTheDamagedFile) {
    const damage cases[] = {
        // One bit of a key in the key index: the rows are intact, the index points at a key that
        // does not exist. The quick check passes such a file; the full check does not.
        {"a flipped bit in the index",
         [](const std::string& f) {
             const std::string root =
                 pragma(f, "SELECT rootpage FROM sqlite_master WHERE name = 'sqlite_autoindex_kv_1'");
             const auto page = std::stoul(root);
             std::string bytes = read_all(f);
             const std::size_t from = (page - 1) * 4096, to = from + 4096;
             const auto pos = bytes.find("level_", from);
             ASSERT_LT(pos, to) << "no key on the index's root page";
             bytes[pos + 6] = static_cast<char>(bytes[pos + 6] ^ 1);
             write_all(f, bytes);
             EXPECT_EQ(pragma(f, "PRAGMA quick_check"), "ok");
             EXPECT_NE(pragma(f, "PRAGMA integrity_check"), "ok");
         },
         "could not be read"},
        // One bit of the marker's kind tag: the file is sound, the marker reads as missing.
        {"a lost first-run marker", [](const std::string& f) { flip_after(f, "firs_time_new_1tactivar", 15); },
         "no first-run marker"},
        {"a truncated file", [](const std::string& f) { fs::resize_file(f, fs::file_size(f) / 2); },
         "could not be read"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir.path());
        fs::create_directories(dir.path());
        play_two_runs();
        c.apply(file);
        const std::string damaged = read_all(file);

        testing::internal::CaptureStderr();
        auto& m = start();
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find(c.said), std::string::npos) << err;
        EXPECT_NE(err.find("last good copy"), std::string::npos) << err;
        EXPECT_NE(err.find("older"), std::string::npos) << err;
        EXPECT_TRUE(m.store().restored_last_good());
        // The copy's progress, not the lost 999 and not a first run.
        EXPECT_EQ(datos().get_int(manager_coins_keys::coins), 777);
        EXPECT_EQ(datos().get_int(level_tables_keys::of(1, level_tables_keys::_words_, 1)), 4);
        EXPECT_EQ(datos().get_int(engine::key(alert_game_status_keys::current_pos_path_, 1)), 2);
        ASSERT_NE(m.store().moved_aside_to(), "");
        EXPECT_EQ(read_all(m.store().moved_aside_to()), damaged) << "the damaged file is kept as it was";
        // The restored store takes saves and opens clean next time.
        datos().set(manager_coins_keys::coins, 1234);
        save("save_coins");
        testing::internal::CaptureStderr();
        start();
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_EQ(datos().get_int(manager_coins_keys::coins), 1234);
        EXPECT_EQ(alerts->shown.size(), 0u);
        stop();
    }
}

TEST_F(healing_store, WithoutACopyADamagedStoreStartsFromFirstRunValues) {
    start();
    datos().set(manager_coins_keys::coins, 500);
    save("save_coins");
    stop();  // the first run keeps no copy: it had nothing to keep
    ASSERT_FALSE(fs::exists(engine::kv_store::last_good_file(file)));
    fs::resize_file(file, fs::file_size(file) / 2);
    testing::internal::CaptureStderr();
    auto& m = start();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("a new one started"), std::string::npos) << err;
    EXPECT_TRUE(fs::exists(m.store().moved_aside_to()));
    EXPECT_EQ(test_support::written(datos(), manager_coins_keys::coins).as_int(), 0);
    EXPECT_EQ(datos().get_int(manager_lives_keys::lives), 6);
}

TEST_F(healing_store, AFullDiskIsToldOnceAndLosesNothingSavedBefore) {
    auto& m = start();
    datos().set(manager_coins_keys::coins, 100);
    save("save_coins");
    ASSERT_TRUE(m.store().sync());
    // The file may not grow by a page: a long name no longer fits.
    const int pages = std::stoi(pragma(file, "PRAGMA page_count"));
    m.store().set_page_limit(pages);
    const std::string long_name(20000, 'n');
    datos().set(mc_facebook_keys::username, long_name);
    testing::internal::CaptureStderr();
    save("save_username");
    EXPECT_FALSE(m.store().sync());
    rt.step();
    ASSERT_EQ(alerts->shown.size(), 1u);
    EXPECT_EQ(alerts->shown[0].title, "Your progress could not be saved");
    EXPECT_EQ(alerts->shown[0].message, "The device is full.");
    // Later saves fail the same way and are not told again; the game plays on from the bag.
    for (int coins : {200, 300}) {
        datos().set(manager_coins_keys::coins, coins);
        save("save_coins");
        EXPECT_FALSE(m.store().sync());
        rt.step();
    }
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(alerts->shown.size(), 1u);
    EXPECT_EQ(datos().get_int(manager_coins_keys::coins), 300);
    {
        auto on_disk = engine::kv_store::open(file, 0);
        EXPECT_EQ(on_disk->get(manager_coins_keys::coins).as_int(), 100) << "what was saved before is there";
        EXPECT_EQ(on_disk->get(mc_facebook_keys::username).as_text(), "");
    }
    // With room again, the next commit carries everything that failed, in one piece.
    m.store().set_page_limit(1 << 20);
    datos().set(manager_lives_keys::lives, 3);
    save("save_lives");
    EXPECT_TRUE(m.store().sync());
    auto on_disk = engine::kv_store::open(file, 0);
    EXPECT_EQ(on_disk->get(manager_coins_keys::coins).as_int(), 300);
    EXPECT_EQ(on_disk->get(mc_facebook_keys::username).as_text(), long_name);
    EXPECT_EQ(on_disk->get(manager_lives_keys::lives).as_int(), 3);
}

TEST_F(healing_store, AStoreThatCannotBeOpenedIsToldAtTheStart) {
    // The folder is a file: the store cannot be made, the run keeps its progress in memory.
    fs::remove_all(dir.path());
    write_all(dir.path(), "not a folder");
    testing::internal::CaptureStderr();
    auto& m = start();
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(m.store().unavailable());
    rt.step();
    ASSERT_EQ(alerts->shown.size(), 1u);
    EXPECT_EQ(alerts->shown[0].message, "The saved game cannot be opened.");
    EXPECT_EQ(alerts->shown[0].message.find('/'), std::string::npos);
    fs::remove(dir.path());
    fs::create_directories(dir.path());
}

}  // namespace
