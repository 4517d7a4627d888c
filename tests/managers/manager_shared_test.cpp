/*
 * Runs manager_shared over real store files and checks how saved progress travels between the file
 * and the bag GlobalObjects::datos. An init_app event loads the file, or writes first-run values
 * when the marker is missing, and fills the bag. Later a save event copies its group of keys from
 * the bag to the store, where they can be read at once; the file gets them in a commit at the
 * frame end, on a sync or on a suspension. The tests therefore sync before they look at the file,
 * and clear the bag before a second start so that what they read came from disk.
 */
#include "managers/manager_shared.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "conect/mc_app42_ids.hpp"
#include "conect/mc_facebook_ids.hpp"
#include "display/alertas/alert_game_status_ids.hpp"
#include "display/alertas/mc_ratebox_ids.hpp"
#include "display/elements/mc_powerup_help_ids.hpp"
#include "display/huds/hud_prize_ids.hpp"
#include "display/huds/hud_single_ids.hpp"
#include "display/huds/hud_single_powerups_ids.hpp"
#include "engine/bag.hpp"
#include "engine/runtime.hpp"
#include "events/EventCentral.hpp"
#include "events/GlobalObjects.hpp"
#include "managers/level_tables_keys.hpp"
#include "managers/manager_achieves_ids.hpp"
#include "managers/manager_coins_ids.hpp"
#include "managers/manager_levels_ids.hpp"
#include "managers/manager_lives_ids.hpp"
#include "managers/manager_shared_ids.hpp"
#include "managers/manager_shared_keys.hpp"
#include "managers/manager_sound_ids.hpp"
#include "managers/match_keys.hpp"
#include "screens/zamp_game_single_ids.hpp"
#include "screens/zamp_tutorial_ids.hpp"
#include "support/temp_dir.hpp"

namespace keys = manager_shared_keys;

namespace {

// Each test gets its own folder, so no file carries over from one to the next. The bus and the bag
// are shared by the whole process and are emptied before and after each test.
struct local_store : ::testing::Test {
    test_support::temp_dir dir;
    // A hand-driven clock makes the saved time stamps exact. It is declared before the runtime
    // because members are built in order and the runtime takes it.
    std::shared_ptr<engine::manual_wall_clock> clock = std::make_shared<engine::manual_wall_clock>(1'767'225'600'000);
    engine::runtime rt{720, 1280, clock};
    std::vector<std::string> sent;  // "<channel>:<id>" of everything the manager announces

    void SetUp() override {
        bus().reset();
        GlobalObjects::datos.clear();
        for (const char* ch : {ProjectEvent::GAME_CENTER, ProjectEvent::APP42_EVENTS})
            bus().addEventListener(ch, [this, ch](const ProjectEvent& e) {
                // Drops the first 13 characters of the channel's name, which leaves the short form
                // the tests compare with, such as "GAME_CENTER:set_score".
                sent.push_back(std::string(ch).substr(13) + ":" + e.id_text());
            });
    }
    // The listeners capture this fixture while the bus outlives it, so the bus is reset before the
    // fixture goes away.
    void TearDown() override {
        bus().reset();
        GlobalObjects::datos.clear();
    }
    static EventCentral& bus() { return EventCentral::getInstance(); }
    static engine::bag& datos() { return GlobalObjects::datos; }

    // The file as a new start finds it, once the running manager has written what it queued.
    std::unique_ptr<engine::kv_store> reopen() {
        // With no manager started yet, the open below simply makes the file, which is how several
        // tests prepare a store before init_app.
        if (running) running->store().sync();
        return manager_shared::open_store(dir.path(), clock->now_ms());
    }

    // A manager on stage over the store file, after "init_app".
    std::shared_ptr<manager_shared> start() {
        // Flushes the previous run so that the new one finds its saves. The earlier manager is not
        // taken off the stage here; a test that starts twice resets the bus and clears the bag in
        // between.
        if (running) running->store().sync();
        auto m = engine::make<manager_shared>(manager_shared::open_store(dir.path(), clock->now_ms()), clock);
        rt.stage().add_child(m);
        bus().send(ProjectEvent::SHARED_EVENT, manager_shared_ids::init_app);
        running = m;
        return m;
    }
    // The manager of the latest start, kept so that reopen and the next start can flush its queued
    // writes.
    std::shared_ptr<manager_shared> running;

    // A copy by key, detached from the store, so that two moments can be compared as whole maps:
    // an added, lost or altered key makes them unequal.
    static std::map<std::string, engine::value> contents(const engine::kv_store& s) {
        std::map<std::string, engine::value> out;
        for (const auto& k : s.keys()) out[k] = s.get(k);
        return out;
    }
};

// A value of the key's kind that differs from its first-run value and from every other key's.
engine::value changed(const keys::stored_key& k, int salt) {
    // The salt rises by one for each key, so two integers never match: salts 3 and 4 give 1003 and
    // 1004. Booleans can only be flipped, so they differ from their first-run value but not from
    // one another.
    switch (k.type) {
        case keys::kind::boolean:
            return !k.first_run.as_bool();
        case keys::kind::integer:
            return 1000 + salt;
        case keys::kind::real:
            return 5000.5 + salt;
        case keys::kind::text:
            return "changed_" + k.name;
    }
    return {};
}

TEST_F(local_store, ANewStoreHoldsEveryKeyWithItsFirstRunValueAndAReloadChangesNothing) {
    start();
    auto s = reopen();
    // Counts the marker too, which is stored beside the game's keys but, as checked below, never
    // reaches the bag.
    EXPECT_EQ(s->size(), 569u);
    EXPECT_EQ(s->get(manager_shared_keys::marker), engine::value("activar"));
    EXPECT_FALSE(datos().has(manager_shared_keys::marker));
    for (const auto& k : keys::all()) {
        // The time stamp is the one key whose first-run value comes from the clock and not from
        // the table.
        const engine::value expect =
            k.name == manager_shared_keys::time_save_lives ? engine::value(double(clock->now_ms())) : k.first_run;
        EXPECT_EQ(s->get(k.name), expect) << k.name;
        EXPECT_TRUE(keys::fits(k, s->get(k.name))) << k.name;
        EXPECT_EQ(datos().get(k.name), expect) << k.name;
    }
    EXPECT_EQ(datos().get(manager_coins_keys::coins), engine::value(0));
    EXPECT_EQ(datos().get(manager_lives_keys::lives), engine::value(6));
    EXPECT_EQ(datos().get(manager_sound_keys::sonido), engine::value(true));
    for (int p = 1; p <= 5; ++p)
        EXPECT_EQ(datos().get(engine::key(manager_shared_keys::total_score_level_, p)), engine::value(0));
    // A start announces the score once, even on a first run, and sends nothing on the other
    // channel.
    EXPECT_EQ(sent, (std::vector<std::string>{"GAME_CENTER:set_score"}));

    const auto before = contents(*s);
    const std::int64_t first_stamp = clock->now_ms();
    // Moves the clock on by a minute, so a second start that stamped the time again would change
    // the stored value and fail the comparison.
    clock->advance_ms(60'000);
    // Closes this connection before the next manager opens the same file.
    s.reset();
    bus().reset();
    datos().clear();
    start();
    EXPECT_EQ(contents(*reopen()), before);
    EXPECT_EQ(datos().get_real(manager_shared_keys::time_save_lives), double(first_stamp));
}

TEST_F(local_store, AStoreWithItsMarkerIsLoadedUnchanged) {
    {
        auto s = reopen();
        // The marker is what makes init_app load the file instead of writing first-run values over
        // it.
        engine::kv_store::entries e = {{manager_shared_keys::marker, "activar"},
                                       {manager_coins_keys::coins, 77},
                                       {manager_lives_keys::lives, 0},
                                       {manager_sound_keys::sonido, false}};
        // Fills in the remaining keys so that none counts as missing. The three set above are
        // skipped to keep each key in the list once.
        for (const auto& k : keys::all())
            if (k.name != manager_coins_keys::coins && k.name != manager_lives_keys::lives &&
                k.name != manager_sound_keys::sonido)
                e.emplace_back(k.name, k.first_run);
        ASSERT_TRUE(s->write(e));
    }
    start();
    EXPECT_EQ(datos().get(manager_coins_keys::coins), engine::value(77));
    // Zero lives is a real saved value and must not be taken for a missing one, which would bring
    // back 6.
    EXPECT_EQ(datos().get(manager_lives_keys::lives), engine::value(0));
    EXPECT_EQ(datos().get(manager_sound_keys::sonido), engine::value(false));
}

TEST_F(local_store, AStoreWhoseMarkerWasRemovedGetsTheFirstRunValuesWrittenOverIt) {
    {
        auto s = reopen();
        // No marker is among these entries, so init_app treats the store as a first run: the 500
        // coins, the score of 90 and the address are all overwritten, in the file as well as in
        // the bag.
        ASSERT_TRUE(s->write({{manager_coins_keys::coins, 500},
                              {level_tables_keys::of(1, level_tables_keys::_score_, 3), 90},
                              {mc_app42_keys::email, "a@b.c"}}));
    }
    start();
    auto s = reopen();
    EXPECT_EQ(s->get(manager_coins_keys::coins), engine::value(0));
    EXPECT_EQ(s->get(level_tables_keys::of(1, level_tables_keys::_score_, 3)), engine::value(0));
    EXPECT_EQ(s->get(mc_app42_keys::email), engine::value(""));
    EXPECT_EQ(s->get(manager_shared_keys::marker), engine::value("activar"));
    EXPECT_EQ(datos().get(manager_coins_keys::coins), engine::value(0));
}

TEST_F(local_store, AMissingOrMistypedKeyGetsItsFirstRunValue) {
    start();
    {
        auto s = reopen();
        // Three keys of different families go missing while the marker stays, so the store is
        // still loaded and only the gaps are filled.
        ASSERT_TRUE(s->erase({manager_lives_keys::lives, engine::key(hud_single_powerups_keys::powerup_, 2),
                              engine::key(manager_achieves_keys::achieve_get_, 7)}));
        // The first three values have the wrong kind for their key. Even the integer 1 is not
        // accepted for a boolean. The last two are usable and must survive the load.
        ASSERT_TRUE(s->write({{manager_coins_keys::coins, "lots"},
                              {manager_sound_keys::sonido, 1},
                              {mc_facebook_keys::username, 5},
                              {manager_shared_keys::time_save_lives, 1234},
                              {level_tables_keys::of(2, level_tables_keys::_words_, 9), 4}}));
    }
    bus().reset();
    datos().clear();
    testing::internal::CaptureStderr();
    start();
    // Only the presence of a message is checked, not its wording.
    EXPECT_NE(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(datos().get(manager_lives_keys::lives), engine::value(6));
    EXPECT_EQ(datos().get(engine::key(hud_single_powerups_keys::powerup_, 2)), engine::value(6));
    EXPECT_EQ(datos().get(engine::key(manager_achieves_keys::achieve_get_, 7)), engine::value(false));
    // The kind is checked apart from the value, since game code reads this key as an integer.
    EXPECT_TRUE(datos().get(manager_coins_keys::coins).is_integer());
    EXPECT_EQ(datos().get(manager_coins_keys::coins), engine::value(0));
    EXPECT_EQ(datos().get(manager_sound_keys::sonido), engine::value(true));
    EXPECT_EQ(datos().get(mc_facebook_keys::username), engine::value(""));
    // A whole number is a fine real, and an intact key is loaded as it stands.
    EXPECT_EQ(datos().get(manager_shared_keys::time_save_lives).type(), engine::value::kind::real);
    // The integer 1234 was stored, and the load turned it into the real 1234.0 without replacing
    // it by a first-run value.
    EXPECT_EQ(datos().get_real(manager_shared_keys::time_save_lives), 1234.0);
    EXPECT_EQ(datos().get(level_tables_keys::of(2, level_tables_keys::_words_, 9)), engine::value(4));
}

TEST_F(local_store, StoredNumbersAreBroughtIntoTheirRangesAsTheyAreLoaded) {
    constexpr std::int64_t most = std::numeric_limits<std::int64_t>::max(),
                           least = std::numeric_limits<std::int64_t>::min();
    // Each row gives a stored number and what the bag must hold after the load. Counts and scores
    // stay within 0 to 1'000'000'000, the bonus day within 1 to 7 and a path position within 1 to
    // 50. The last two rows are already in range and must pass through untouched.
    const struct {
        const char* key;
        std::int64_t stored, loaded;
    } cases[] = {
        {manager_coins_keys::coins, most, 1'000'000'000},
        {manager_coins_keys::coins, -7, 0},
        {manager_lives_keys::lives, least, 0},
        {"powerup_2", most, 1'000'000'000},
        {zamp_game_single_keys::achv_words, most, 1'000'000'000},
        {match_keys::challenge_won, -1, 0},
        {hud_prize_keys::bonus_day, 0, 1},
        {hud_prize_keys::bonus_day, 99, 7},
        {"current_pos_path_1", most, 50},
        {"current_pos_path_3", 0, 1},
        {match_keys::challenge_letters, 100, 8},
        {match_keys::challenge_time, least, 1},
        {"level_1_score_1", most, 1'000'000'000},
        {"level_5_words_50", least, 0},
        {manager_lives_keys::lives, 4, 4},
        {hud_prize_keys::bonus_day, 5, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.stored));
        bus().reset();
        datos().clear();
        // A folder for each row, so the number stored for one case cannot be found by the next.
        test_support::temp_dir own;
        {
            auto s = manager_shared::open_store(own.path(), 0);
            engine::kv_store::entries e = {{manager_shared_keys::marker, "activar"}};
            // Every other key holds its first-run value, so the number under test is the only odd
            // thing in the store.
            for (const auto& k : keys::all())
                e.emplace_back(k.name, k.name == c.key ? engine::value(c.stored) : k.first_run);
            ASSERT_TRUE(s->write(e));
        }
        auto m = engine::make<manager_shared>(manager_shared::open_store(own.path(), 0), clock);
        rt.stage().add_child(m);
        bus().send(ProjectEvent::SHARED_EVENT, manager_shared_ids::init_app);
        EXPECT_EQ(datos().get(c.key), engine::value(c.loaded));
        // The path total is summed from scores already brought into range. The other 49 scores are
        // 0, so the largest 64-bit number gives a total of 1'000'000'000; adding up raw values
        // could overflow.
        if (std::string(c.key) == "level_1_score_1") {
            EXPECT_EQ(datos().get_int(engine::key(manager_shared_keys::total_score_level_, 1)), c.loaded);
        }
        // Takes this manager off the stage before the next row puts its own there.
        rt.stage().remove_child(m);
    }
}

TEST_F(local_store, TotalsArePerPathAndTheLeaderboardTotalIsTheFourPlayablePaths) {
    {
        auto s = reopen();
        engine::kv_store::entries e = {{manager_shared_keys::marker, "activar"}};
        // Level l of path p scores p * 100 + l, so each path has a different sum and a mix-up
        // between paths would show.
        for (int p = 1; p <= 5; ++p)
            for (int l = 1; l <= 50; ++l)
                e.emplace_back(level_tables_keys::of(p, level_tables_keys::_score_, l), p * 100 + l);
        ASSERT_TRUE(s->write(e));
    }
    testing::internal::CaptureStderr();  // the other keys are missing: a line says so
    start();
    testing::internal::GetCapturedStderr();
    // Fifty levels give 50 * p * 100, and the level numbers 1 to 50 add 1275: path 1 totals 6275
    // and path 5 totals 26275.
    for (int p = 1; p <= 5; ++p)
        EXPECT_EQ(datos().get_int(engine::key(manager_shared_keys::total_score_level_, p)), 50 * p * 100 + 1275) << p;
    // Path 5 is left out, so the total is 50000 + 5100 = 55100. Including it would add another
    // 26275.
    EXPECT_EQ(datos().get_int(manager_shared_keys::total_score), (5000 + 10000 + 15000 + 20000) + 4 * 1275);
}

// One save event and what must follow from it. Since an empty group stands for the level keys, a
// group of just "-" says that nothing may be written.
struct save_case {
    const char* id;
    std::set<std::string> group;  // empty: the level families and positions
    bool facebook;
    std::vector<std::string> sent;
};

TEST_F(local_store, EachSaveIdWritesExactlyItsGroupThenAnnounces) {
    const save_case cases[] = {
        {"save_lives", {manager_lives_keys::lives}, false, {}},
        {"save_coins", {manager_coins_keys::coins}, false, {}},
        {"save_sound", {manager_sound_keys::sonido}, false, {}},
        {"save_powewups", {"powerup_1", "powerup_2", "powerup_3"}, false, {}},
        {"save_match_options", {match_keys::challenge_time, match_keys::challenge_letters}, false, {}},
        {"save_challenge_won", {match_keys::challenge_won}, false, {}},
        {"save_startutorial", {zamp_tutorial_keys::start_tutorial}, false, {}},
        {"save_player_rate_game", {mc_ratebox_keys::player_rate_game}, false, {}},
        {"save_locked",
         {manager_coins_keys::timemode_locked, manager_coins_keys::path_locked_2, manager_coins_keys::path_locked_3,
          manager_coins_keys::path_locked_4},
         false,
         {}},
        {"save_achieves",
         {zamp_game_single_keys::achv_words, zamp_game_single_keys::achv_streak, hud_single_keys::achv_samecolor,
          manager_levels_keys::achv_streak_level, manager_shared_keys::achv_invite_friends},
         false,
         {}},
        {"save_username",
         {mc_app42_keys::key, mc_facebook_keys::username, mc_app42_keys::email, mc_facebook_keys::photo,
          mc_facebook_keys::connect_facebook},
         false,
         {}},
        {"save_username",
         {mc_app42_keys::key, mc_facebook_keys::username, mc_app42_keys::email, mc_facebook_keys::photo,
          mc_facebook_keys::connect_facebook},
         true,
         {"APP42_EVENTS:actualizar_player_level"}},
        {"save_won", {}, false, {"GAME_CENTER:set_score"}},
        {"save_won", {}, true, {"GAME_CENTER:set_score", "APP42_EVENTS:actualizar_player_level"}},
        {"save_time_daily",
         {manager_shared_keys::time_save_lives, hud_prize_keys::play_for_bonus, hud_prize_keys::bonus_day},
         false,
         {}},
        {"get_total_score", {"-"}, false, {}},
        {"no_such_save", {"-"}, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.id) + (c.facebook ? " signed in" : ""));
        bus().reset();
        datos().clear();
        test_support::temp_dir own;
        auto m = engine::make<manager_shared>(manager_shared::open_store(own.path(), clock->now_ms()), clock);
        rt.stage().add_child(m);
        bus().send(ProjectEvent::SHARED_EVENT, manager_shared_ids::init_app);
        // Taken after init_app, so the first-run writes are not mistaken for the work of the save
        // under test.
        const auto before = contents(m->store());

        std::set<std::string> group = c.group;
        if (group.empty()) {
            // Five paths of 50 levels with two keys each make 500 keys, and the four positions
            // bring the group to 504.
            for (int p = 1; p <= 5; ++p)
                for (int l = 1; l <= 50; ++l) {
                    group.insert(level_tables_keys::of(p, level_tables_keys::_words_, l));
                    group.insert(level_tables_keys::of(p, level_tables_keys::_score_, l));
                }
            for (int p = 1; p <= 4; ++p) group.insert(engine::key(alert_game_status_keys::current_pos_path_, p));
        }
        // The 30 achievement flags join the five counters listed in the table, 35 keys in all.
        if (std::string(c.id) == "save_achieves")
            for (int n = 1; n <= 30; ++n) group.insert(engine::key(manager_achieves_keys::achieve_get_, n));
        // Must come after the test for an empty group. Removed earlier, the "-" would leave an
        // empty set, and a save that writes nothing would be expected to write all the level keys.
        group.erase("-");

        int salt = 0;
        // Changes every key in the bag and not just the group, so a save that writes a key outside
        // its group is caught.
        for (const auto& k : keys::all()) datos().set(k.name, changed(k, ++salt));
        // Overrides the flipped value from the loop above, because this flag decides whether
        // save_username and save_won also send actualizar_player_level.
        datos().set(mc_facebook_keys::connect_facebook, c.facebook);
        // Without this step a new time stamp would equal the one from the start, and its write
        // could not be seen.
        clock->advance_ms(1000);

        // What the store holds when each announcement arrives: the save is in it first; the
        // file has it once the frame's commit is written.
        std::vector<std::string> heard;
        // Added after init_app, so the set_score sent by the start is not counted among the
        // announcements of the save.
        for (const char* ch : {ProjectEvent::GAME_CENTER, ProjectEvent::APP42_EVENTS})
            bus().addEventListener(ch, [&, ch](const ProjectEvent& e) {
                heard.push_back(std::string(ch).substr(13) + ":" + e.id_text());
                for (const auto& name : group) {
                    if (name != manager_shared_keys::time_save_lives) {
                        EXPECT_EQ(m->store().get(name), datos().get(name)) << name;
                    }
                }
                // A listener may read the totals as soon as it is told of a win, so they must
                // already include the new scores when the event arrives.
                if (std::string(c.id) == "save_won") {
                    std::int64_t path_1 = 0;
                    for (int l = 1; l <= 50; ++l)
                        path_1 += datos().get_int(level_tables_keys::of(1, level_tables_keys::_score_, l));
                    EXPECT_EQ(datos().get_int(engine::key(manager_shared_keys::total_score_level_, 1)), path_1);
                }
            });
        bus().send(ProjectEvent::SHARED_EVENT, c.id);
        // Compared right after the send, with no frame in between: announcements go out during the
        // save event itself, and their order counts.
        EXPECT_EQ(heard, c.sent);
        // No frame is stepped here, so the sync is what brings the save into the file before it is
        // opened again.
        ASSERT_TRUE(m->store().sync());

        auto after = contents(*manager_shared::open_store(own.path(), 0));
        // The keys whose value in the file really changed, whatever group they belong to.
        std::set<std::string> written;
        for (const auto& [k, v] : after)
            if (!(before.at(k) == v)) written.insert(k);
        // The part of the group whose value should have changed. A key that ends with the value it
        // had before, as connect_facebook can, looks the same written or not and must not be
        // demanded.
        std::set<std::string> moved;
        for (const auto& name : group) {
            // The stamp comes from the manager's clock and not from the bag value the test made
            // up.
            const engine::value expect = name == manager_shared_keys::time_save_lives
                                             ? engine::value(double(clock->now_ms()))
                                         : name == mc_facebook_keys::connect_facebook ? engine::value(c.facebook)
                                                                                      : datos().get(name);
            EXPECT_EQ(after.at(name), expect) << name;
            if (!(before.at(name) == expect)) moved.insert(name);
        }
        // Equal sets prove both directions: nothing outside the group was written and no changed
        // key of the group was left out.
        EXPECT_EQ(written, moved);
        rt.stage().remove_child(m);
    }
}

TEST_F(local_store, TheSavesOfOneFrameAreOneCommitWrittenAtItsEndAndBeforeASuspension) {
    auto m = start();
    // Writes out everything the start queued, so the observer set next sees only the commits of
    // this test.
    ASSERT_TRUE(m->store().sync());
    std::vector<std::size_t> commits;  // the rows of each commit, as the worker writes them
    // The observer gets a running count of rows within a commit. A count of 1 opens a new entry
    // and later calls raise it, so calls with 1 to 5 leave a single 5.
    m->store().set_write_observer([&](std::size_t rows) {
        if (rows == 1) commits.push_back(0);
        commits.back() = rows;
    });
    const auto file = manager_shared::store_file(dir.path());
    // A path bought: the coins and the lock, two save ids in one frame.
    datos().set(manager_coins_keys::coins, 10);
    bus().send(ProjectEvent::SHARED_EVENT, manager_shared_ids::save_coins);
    datos().set(manager_coins_keys::path_locked_2, false);
    bus().send(ProjectEvent::SHARED_EVENT, manager_shared_ids::save_locked);
    EXPECT_EQ(m->store().get(manager_coins_keys::coins), engine::value(10)) << "the store shows a save at once";
    // Opens the file through a connection of its own, which sees only what is committed and not
    // what the manager still holds back.
    EXPECT_EQ(engine::kv_store::open(file, 0)->get(manager_coins_keys::coins), engine::value(0))
        << "the file has it at the frame end";
    rt.step();
    ASSERT_TRUE(m->store().sync());
    // One row for the coins and four for save_locked make five. Two separate commits would read 1
    // and 4, and a crash between them could keep the payment without the unlocked path.
    EXPECT_EQ(commits, std::vector<std::size_t>{5});
    EXPECT_EQ(engine::kv_store::open(file, 0)->get(manager_coins_keys::path_locked_2), engine::value(false));

    // A save in a frame that a suspension cuts short is in the file when the report returns.
    datos().set(manager_coins_keys::coins, 20);
    bus().send(ProjectEvent::SHARED_EVENT, manager_shared_ids::save_coins);
    // Neither a step nor a sync follows, so the suspension itself has to write the save and wait
    // for it before it returns.
    rt.lifecycle(engine::lifecycle_event::suspend);
    EXPECT_EQ(engine::kv_store::open(file, 0)->get(manager_coins_keys::coins), engine::value(20));
    // The second commit holds the coins alone; the five rows of the earlier frame are not written
    // again.
    EXPECT_EQ(commits, (std::vector<std::size_t>{5, 1}));
}

TEST_F(local_store, SaveTimeDailyStampsTheStoresOwnTimeAndCopiesItBack) {
    start();
    // Moves the clock away from the time of the start, so a stamp left over from init_app would
    // not match. The number is small enough for a double to hold exactly.
    clock->set_ms(1'800'000'000'123);
    datos().set(manager_shared_keys::time_save_lives, 42.0);  // the sender's idea of the time is not used
    datos().set(hud_prize_keys::bonus_day, 4);
    datos().set(hud_prize_keys::play_for_bonus, true);
    bus().send(ProjectEvent::SHARED_EVENT, manager_shared_ids::save_time_daily);
    auto s = reopen();
    EXPECT_EQ(s->get(manager_shared_keys::time_save_lives), engine::value(1'800'000'000'123.0));
    // The bag's 42.0 is replaced by the stamp that was stored, so the running game and the next
    // start work from the same time.
    EXPECT_EQ(datos().get(manager_shared_keys::time_save_lives), s->get(manager_shared_keys::time_save_lives));
    EXPECT_EQ(datos().get(manager_shared_keys::time_save_lives).type(), engine::value::kind::real);
    EXPECT_EQ(s->get(hud_prize_keys::bonus_day), engine::value(4));
    EXPECT_EQ(datos().get(hud_prize_keys::bonus_day), engine::value(4));
    EXPECT_EQ(s->get(hud_prize_keys::play_for_bonus), engine::value(true));
}

TEST_F(local_store, GetTotalScoreStoresAndSendsNothingButTheTotalsAreThereAtOnce) {
    start();
    // Drops the set_score of the start, which would otherwise count against the event under test.
    sent.clear();
    const auto before = contents(*reopen());
    // These two scores are the only ones on path 3 that are not 0, so its total must be 250 + 5 =
    // 255.
    datos().set(level_tables_keys::of(3, level_tables_keys::_score_, 10), 250);
    datos().set(level_tables_keys::of(3, level_tables_keys::_score_, 11), 5);
    // An unsaved change in the bag, there to show up in the file if the event wrote anything at
    // all.
    datos().set(manager_coins_keys::coins, 999);
    bus().send(ProjectEvent::SHARED_EVENT, manager_shared_ids::get_total_score);
    EXPECT_EQ(datos().get_int(engine::key(manager_shared_keys::total_score_level_, 3)), 255);
    EXPECT_EQ(sent, std::vector<std::string>{});
    EXPECT_EQ(contents(*reopen()), before);
}

TEST_F(local_store, ADamagedFileIsMovedAsideAndTheGameStartsFromFirstRunValues) {
    {
        // The bytes begin 0, 7, 14, which is not how an SQLite file starts, so the store cannot be
        // read. The folder is new and holds no earlier copy to fall back on, hence the first-run
        // values.
        std::FILE* f = std::fopen(manager_shared::store_file(dir.path()).c_str(), "wb");
        ASSERT_TRUE(f);
        for (int i = 0; i < 4096; ++i) std::fputc(i * 7 % 251, f);
        std::fclose(f);
    }
    testing::internal::CaptureStderr();
    auto m = start();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("moved"), std::string::npos) << err;
    EXPECT_NE(m->store().moved_aside_to(), "");
    EXPECT_EQ(datos().get(manager_lives_keys::lives), engine::value(6));
    // A new store has taken the place of the damaged one under the same name, complete with its
    // marker.
    EXPECT_EQ(reopen()->get(manager_shared_keys::marker), engine::value("activar"));
}

TEST_F(local_store, AChangeToAKeyWithoutASaveIdIsLostAtTheNextStart) {
    start();
    datos().set(mc_powerup_help_keys::show_powerup_help, false);
    // Sends every save id there is, so if the key belonged to any group the change would reach the
    // file.
    for (const auto& id : keys::save_ids()) bus().send(ProjectEvent::SHARED_EVENT, id);
    bus().reset();
    datos().clear();
    start();
    // The bag was cleared before this start, so the true comes from the stored first-run value and
    // the false is gone.
    EXPECT_EQ(datos().get(mc_powerup_help_keys::show_powerup_help), engine::value(true));
}

}  // namespace
