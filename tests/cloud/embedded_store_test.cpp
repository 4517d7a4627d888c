// The embedded store as the processes of one machine share it: one claim wins a race of eight
// processes and the file stays sound, a push crosses from one process to another, answers come
// only through the frame loop's queue, and a file that is not a store is left alone.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "cloud/cloud_setup.hpp"
#include "cloud/embedded_cloud_client.hpp"
#include "cloud/push_extension.hpp"
#include "cloud/sqlite_cloud_store.hpp"
#include "cloud_forms.hpp"
#include "engine/runtime.hpp"
#include "support/temp_dir.hpp"

namespace {

using namespace cloud_test;
using cloud::embedded_cloud_client;
using cloud::failure_kind;
namespace f = cloud::match_fields;
const std::string db = cloud::database_name;
const std::string matches = cloud::matches_collection;

// Every call goes out as `user`, since the name is set before the client is handed over. The
// client posts its answers through `q`, so a test declares the queue first and the client is
// destroyed before it.
std::unique_ptr<embedded_cloud_client> client(const std::string& file, cloud::answer_queue& q, const std::string& user,
                                              int poll_ms = 20) {
    auto c = std::make_unique<embedded_cloud_client>(
        embedded_cloud_client::options{file, q.poster(), std::chrono::milliseconds(poll_ms), {}});
    c->set_user(user);
    return c;
}

// Reads in binary mode, so comparing two results is a comparison byte for byte.
std::string read_all(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// What a child process reports through its pipe.
enum : char { claimed = 'C', refused = 'R', other = 'X' };

// The parent stores one waiting match and forks eight children that block on a pipe. Once
// released, each child claims the match under its own name and reports two bytes, and the parent
// counts the verdicts before it looks into the file itself.
TEST(embedded_store, EightProcessesClaimOneWaitingMatchAndExactlyOneWins) {
    test_support::temp_dir dir;
    const std::string file = dir.file("shared.sqlite");
    nlohmann::json stored;
    std::string id;
    {
        // The block destroys the client before the first fork. A child gets only the forking
        // thread, so a lock held by any other thread would stay locked there, and SQLite does not
        // allow an open connection to be carried across a fork.
        cloud::answer_queue q;
        auto ann = client(file, q, "ann");
        auto r = await(q, [&](auto h) { ann->insert(db, matches, new_match("ann"), h); });
        ASSERT_TRUE(r.ok) << r.error.message;
        // The children inherit this copy through the fork, so all eight build their claim from the
        // same state, in which the match is still waiting. That makes the claims compete.
        stored = r.body();
        id = r.id();
    }  // no store thread runs in this process while it forks

    constexpr int processes = 8;
    // `go` is the starting gate and `report` carries the verdicts. Both must exist before the fork
    // for the children to inherit them.
    int go[2], report[2];
    ASSERT_EQ(::pipe(go), 0);
    ASSERT_EQ(::pipe(report), 0);
    std::vector<pid_t> children;
    for (int i = 0; i < processes; ++i) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(go[1]);
            ::close(report[0]);
            // The byte is never used: the read returns at end of file, which comes when the last
            // write end of `go` is closed. So each child closes its own copy first, and the parent
            // closes its copy only after the last fork.
            char start;
            (void)!::read(go[0], &start, 1);  // all start when the pipe closes
            cloud::answer_queue q;
            const std::string me = "joiner" + std::to_string(i);
            // Stays `other` when no answer comes within the wait, so a silent child counts neither
            // as a win nor as a refusal.
            char verdict = other;
            {
                auto c = client(file, q, me);
                bool done = false;
                c->update_by_id(db, matches, id, claim_of(stored, id, me),
                                {[&](const cloud::answer&) { verdict = claimed, done = true; },
                                 [&](const cloud::cloud_error& e) {
                                     // The comma binds loosest, so `done` is set for every error,
                                     // and only the verdict depends on the kind. A failure other
                                     // than a refusal then shows up as a missing refusal in the
                                     // parent's count.
                                     verdict = e.kind == failure_kind::refused ? refused : other, done = true;
                                 }});
                q.drain_until([&] { return done; }, std::chrono::seconds(30));
            }
            // Process 3 winning sends "C3", which the parent reads as joiner3. The single digit
            // holds for at most ten processes. A pipe write this small is atomic, so reports do
            // not mix. `_exit` then leaves without running destructors of objects copied from the
            // parent, such as `dir`.
            const char out[2] = {verdict, static_cast<char>('0' + i)};
            ::_exit(::write(report[1], out, 2) == 2 ? 0 : 1);
        }
        children.push_back(pid);
    }
    ::close(go[0]);
    ::close(report[1]);
    ::close(go[1]);

    int wins = 0, refusals = 0;
    std::string winner;
    char got[2];
    // Ends when every write end of `report` is closed, that is, when all children have exited. The
    // parent had to close its own copy before this, or the loop would never see end of file.
    while (::read(report[0], got, 2) == 2) {
        if (got[0] == claimed) ++wins, winner = std::string("joiner") + got[1];
        if (got[0] == refused) ++refusals;
    }
    ::close(report[0]);
    for (pid_t c : children) {
        int status = 0;
        ::waitpid(c, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    EXPECT_EQ(wins, 1);
    EXPECT_EQ(refusals, processes - 1);

    // Opened after every child has been reaped, so the checks see the file as the race left it.
    cloud::sqlite_cloud_store check({file, {}, true});
    EXPECT_EQ(check.integrity_check(), "ok");
    auto all = check.all_matches();
    ASSERT_EQ(all.size(), 1u);
    // The stored joiner must be the process that was told it won. A claim answered with success
    // but overwritten by a later one would differ here.
    EXPECT_EQ(all[0].body[f::player_2_id], winner);
    EXPECT_EQ(all[0].body[f::esperando], "false");
}

TEST(embedded_store, StoresOpenedAllAtOnceOnOneFileAreAllUsableNewFileOrOld) {
    test_support::temp_dir dir;
    for (int round = 0; round < 40; ++round) {
        // Even rounds race on a file that does not exist yet, odd rounds on one that lacks a
        // table, twenty rounds of each.
        const bool old_file = round % 2 == 1;
        const std::string file = dir.path() + "/" + std::to_string(round) + ".sqlite";
        if (old_file) {
            // A file made before deleted users' names were kept.
            { cloud::sqlite_cloud_store first({file}); }
            // This `db` hides the database name constant. Dropping the table through a plain
            // SQLite connection gives the file its older shape before the four openers meet it.
            sqlite3* db = nullptr;
            ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
            ASSERT_EQ(sqlite3_exec(db, "DROP TABLE retired_users", nullptr, nullptr, nullptr), SQLITE_OK);
            sqlite3_close(db);
        }
        std::atomic<int> usable{0};
        std::vector<std::thread> openers;
        for (int i = 0; i < 4; ++i)
            openers.emplace_back([&] {
                cloud::sqlite_cloud_store store({file});
                if (store.usable()) ++usable;
            });
        // The threads use `file` and `usable` by reference, so they must be joined before the
        // count is read and the round ends.
        for (auto& t : openers) t.join();
        EXPECT_EQ(usable.load(), 4) << (old_file ? "an older file" : "a new file") << ", round " << round;
    }
}

TEST(embedded_store, APushFromAnotherProcessReachesThisDeviceAtItsNextPoll) {
    test_support::temp_dir dir;
    const std::string file = dir.file("shared.sqlite");
    int go[2];
    ASSERT_EQ(::pipe(go), 0);
    const pid_t sender = ::fork();  // before this process has a store thread
    ASSERT_GE(sender, 0);
    if (sender == 0) {
        ::close(go[1]);
        char start;
        // Here a real byte is required, unlike in the race above: if the parent ends without
        // writing, the read returns 0 and the child exits with 2 instead of sending.
        if (::read(go[0], &start, 1) != 1) ::_exit(2);
        cloud::answer_queue q;
        bool sent = false;
        {
            auto ann = client(file, q, "ann");
            // There is no failure handler, so a failed push leaves `sent` false and the child
            // exits with 1. The order after it matters: `wait_idle` lets the worker finish and
            // post the answer, and only then can `drain` run the handler.
            ann->send_push("bo", "Ann has challenged you!", {[&](const cloud::answer&) { sent = true; }, {}});
            ann->wait_idle();
            q.drain();
        }
        ::_exit(sent ? 0 : 1);
    }
    ::close(go[0]);

    cloud::answer_queue q;
    auto bo = client(file, q, "bo");
    // A message sent before this device registered is not this device's.
    ASSERT_TRUE(await(q, [&](auto h) { bo->send_push("bo", "old news", h); }).ok);
    std::vector<std::string> received;
    cloud::embedded_push_extension push(*bo, q.poster());
    std::string token;
    push.start("sender", false,
               {[&](const std::string& t) { token = t; },
                [&](const cloud::push_message& m) { received.push_back(m.text); },
                {}});
    EXPECT_TRUE(token.empty()) << "the token is not handed over inside the start";
    ASSERT_TRUE(q.drain_until([&] { return !token.empty(); }, std::chrono::seconds(5)));
    EXPECT_EQ(token, bo->device_token());
    // The registration must be answered before the sender is released, since a message sent
    // earlier would not count as this device's.
    auto r = await(q, [&](auto h) { bo->store_device_token("bo", token, cloud::platform_device_type(), h); });
    ASSERT_TRUE(r.ok) << r.error.message;

    ASSERT_EQ(::write(go[1], "g", 1), 1);
    ::close(go[1]);
    // Waiting for the sender first separates the two failures: a push that was not sent fails
    // here, one that did not arrive fails at the next wait.
    int status = 0;
    ::waitpid(sender, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_TRUE(q.drain_until([&] { return !received.empty(); }, std::chrono::seconds(10)));
    // Comparing the whole list also proves that "old news" was not delivered and that the push
    // came once.
    EXPECT_EQ(received, std::vector<std::string>{"Ann has challenged you!"});
}

TEST(embedded_store, EachRunHasItsOwnRandomDeviceTokenAndNamesThisPlatform) {
    test_support::temp_dir dir;
    cloud::answer_queue q;
    auto a = client(dir.file("s.sqlite"), q, "a");
    auto b = client(dir.file("s.sqlite"), q, "b");
    // Both clients run in one process over one file, so the tokens must differ per client, not per
    // process or store.
    EXPECT_EQ(a->device_token().size(), 64u);
    EXPECT_NE(a->device_token(), b->device_token());
    EXPECT_STREQ(cloud::platform_device_type(), "Linux");
}

TEST(embedded_store, AnswersComeOnlyThroughTheFrameLoop) {
    test_support::temp_dir dir;
    engine::runtime rt{720, 1280, std::make_shared<engine::manual_wall_clock>()};
    // Answers are posted to the runtime instead of an answer queue, so they can run only when `rt`
    // steps. The lambda holds `rt` by reference, so `rt` is declared first.
    embedded_cloud_client c({dir.file("s.sqlite"),
                             [&rt](std::function<void()> fn) { rt.post(std::move(fn)); },
                             std::chrono::milliseconds(1000),
                             {}});
    c.set_user("ann");
    int answers = 0;
    // Success and failure both count, so the total shows that each call was answered, whatever its
    // outcome.
    const cloud::result_handler count{[&](const cloud::answer&) { ++answers; },
                                      [&](const cloud::cloud_error&) { ++answers; }};
    c.insert(db, matches, new_match("ann"), count);
    c.send_push("", "text", count);  // fails at once, and still answers later
    c.find(db, matches, cloud::equals(f::player_1_id, "nobody"), {}, count);
    EXPECT_EQ(answers, 0);
    c.wait_idle();
    EXPECT_EQ(answers, 0) << "the worker has finished, yet nothing runs before a frame";
    // One frame must run all three waiting answers: the insert, the push to a blank user and the
    // search that finds nothing.
    rt.step();
    EXPECT_EQ(answers, 3);
}

TEST(embedded_store, TheFileIsTheOwnersOnlyAndInWalMode) {
    test_support::temp_dir dir;
    const std::string file = dir.file("s.sqlite");
    {
        cloud::answer_queue q;
        auto c = client(file, q, "ann");
        ASSERT_TRUE(await(q, [&](auto h) { c->insert(db, matches, new_match("ann"), h); }).ok);
        // Checked while the client is open, because SQLite normally removes the two side files
        // when the last connection closes. The loop's `f` hides the namespace alias.
        for (const std::string& f : {file, file + "-wal", file + "-shm"}) {
            struct stat st {};
            ASSERT_EQ(::stat(f.c_str(), &st), 0) << f;
            EXPECT_EQ(st.st_mode & 0777, 0600u) << f;
        }
    }
    // WAL mode is recorded in the database file itself, so a fresh connection still reports it
    // after the client is gone.
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(raw, "PRAGMA journal_mode", -1, &s, nullptr);
    ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)), "wal");
    sqlite3_finalize(s);
    sqlite3_close(raw);
}

TEST(embedded_store, AFileThatIsNotAStoreIsLeftAloneAndEveryCallFails) {
    test_support::temp_dir dir;
    // Two cases: a file that is not SQLite at all, and a sound SQLite database that holds someone
    // else's table.
    const std::string text_file = dir.file("notes.txt"), other_db = dir.file("other.sqlite");
    std::ofstream(text_file, std::ios::binary) << "a player's own notes\n";
    {
        sqlite3* raw = nullptr;
        sqlite3_open(other_db.c_str(), &raw);
        sqlite3_exec(raw, "CREATE TABLE kv (key TEXT, value TEXT); INSERT INTO kv VALUES ('coins', '90')", nullptr,
                     nullptr, nullptr);
        sqlite3_close(raw);
    }
    for (const auto& file : {text_file, other_db}) {
        SCOPED_TRACE(file);
        const std::string before = read_all(file);
        cloud::answer_queue q;
        // Capturing starts before the client exists and ends after it is destroyed, so the message
        // is caught whether opening, a call or closing prints it.
        testing::internal::CaptureStderr();
        {
            auto c = client(file, q, "ann");
            auto r = await(q, [&](auto h) { c->insert(db, matches, new_match("ann"), h); });
            EXPECT_EQ(r.kind(), failure_kind::unavailable) << kind_name(r);
            r = await(q, [&](auto h) { c->find(db, matches, cloud::equals(f::player_1_id, "ann"), {}, h); });
            EXPECT_EQ(r.kind(), failure_kind::unavailable) << kind_name(r);
            // A blank argument is refused before the file is asked.
            EXPECT_EQ(await(q, [&](auto h) { c->delete_by_id(db, matches, "", h); }).kind(),
                      failure_kind::invalid_argument);
        }
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("is not a cloud store of this game; it is left alone"), std::string::npos) << err;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << "one line, not one per call: " << err;
        // Switching a database to WAL mode alters its header, so for the other database this
        // comparison would reveal even that.
        EXPECT_EQ(read_all(file), before);
        EXPECT_FALSE(std::filesystem::exists(file + "-wal"));
    }
}

TEST(embedded_store, ARunOpensTheSharedFileAndNoStoreForAServiceAddress) {
    test_support::temp_dir dir;
    cloud::answer_queue q;
    EXPECT_EQ(cloud::default_cloud_path(dir.path()), dir.file("wendrake_cloud.sqlite"));
    auto local = cloud::open_cloud({dir.file("a/b/duel.sqlite"), q.poster()});
    ASSERT_TRUE(local->client);
    EXPECT_TRUE(local->push->supported());
    local->client->set_user("ann");
    EXPECT_TRUE(await(q, [&](auto h) { local->client->insert(db, matches, new_match("ann"), h); }).ok);
    EXPECT_TRUE(std::filesystem::exists(dir.file("a/b/duel.sqlite"))) << "its folder is made";
    testing::internal::CaptureStderr();
    auto remote = cloud::open_cloud({"https://cloud.example/wendrake", q.poster()});
    EXPECT_NE(testing::internal::GetCapturedStderr().find("challenges are off"), std::string::npos);
    // For a service address there is no client, but the push object still exists and says it is
    // unsupported. Callers must test `client` before use, while `push` can be asked directly.
    EXPECT_FALSE(remote->client);
    EXPECT_FALSE(remote->push->supported());
}

TEST(embedded_store, TheListingPrintsEveryMatchNewestFirst) {
    test_support::temp_dir dir;
    const std::string file = dir.file("s.sqlite");
    // Milliseconds since the Unix epoch. `now++` hands out the value before raising it, so the
    // first reading is exactly the instant the `created_at` check expects, and the second match is
    // stamped later than the first.
    std::int64_t now = 1'767'225'600'000;
    std::vector<std::string> ids;
    {
        cloud::answer_queue q;
        embedded_cloud_client c({file, q.poster(), std::chrono::milliseconds(1000), [&now] { return now++; }});
        c.set_user("ann");
        for (int words : {3, 8})
            ids.push_back(await(q, [&](auto h) { c.insert(db, matches, new_match("ann", "", words), h); }).id());
    }
    std::ostringstream out, err;
    EXPECT_EQ(cloud::print_matches(file, out, err), 0);
    std::istringstream lines(out.str());
    std::vector<nlohmann::json> rows;
    // Each line must be a complete JSON document on its own; `parse` throws on anything else,
    // which fails the test.
    for (std::string line; std::getline(lines, line);) rows.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(rows.size(), 2u);
    // The match with 8 words was inserted second, so it comes first in the listing and the one
    // with 3 words follows.
    EXPECT_EQ(rows[0]["id"], ids[1]);
    EXPECT_EQ(rows[0]["document"][f::player_1_words], 8);
    EXPECT_EQ(rows[1]["id"], ids[0]);
    EXPECT_EQ(rows[1]["created_at"], "2026-01-01T00:00:00.000Z");
    EXPECT_TRUE(err.str().empty());

    std::ostringstream none_out, none_err;
    EXPECT_EQ(cloud::print_matches(dir.file("missing.sqlite"), none_out, none_err), 1);
    EXPECT_NE(none_err.str().find("no cloud store"), std::string::npos);
    // SQLite creates a missing file when opened with its defaults, so this checks that merely
    // listing leaves no empty store behind.
    EXPECT_FALSE(std::filesystem::exists(dir.file("missing.sqlite")));
}

}  // namespace
