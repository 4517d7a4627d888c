/*
 * Checks the key-value store against real SQLite files in a temporary folder. Most tests write
 * through one store and open the same path again, so that an expectation speaks of what reached
 * the disk and not of what the first store still holds in memory. The later ones hand `open` a
 * file or folder it cannot use and expect a working store all the same, with the old file moved
 * aside or the data kept in memory.
 */
#include "engine/store/kv_store.hpp"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "support/temp_dir.hpp"

using engine::kv_store;
using engine::value;

namespace {

struct store : ::testing::Test {
    test_support::temp_dir dir;
    std::string file = dir.file("s.sqlite");
    static constexpr std::int64_t now = 1'767'225'600'000;  // 2026-01-01 00:00:00 UTC
};

TEST_F(store, ValuesKeepTheirKindAcrossAReopen) {
    {
        // The inner block ends this store before the next `open`, so the values checked below have
        // to come from the file.
        auto s = kv_store::open(file, now);
        ASSERT_TRUE(s);
        EXPECT_FALSE(s->in_memory());
        ASSERT_TRUE(s->write({{"b", true}, {"i", 42}, {"big", 1LL << 40}, {"r", 2.5}, {"t", "héllo"}, {"e", ""}}));
    }
    auto s = kv_store::open(file, now);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->size(), 6u);
    // SQLite has no boolean storage class, so the store itself must record that this was a bool;
    // otherwise it would come back as the integer 1.
    EXPECT_TRUE(s->get("b").is_bool());
    EXPECT_EQ(s->get("b"), value(true));
    EXPECT_TRUE(s->get("i").is_integer());
    EXPECT_EQ(s->get("i").as_int(), 42);
    EXPECT_EQ(s->get("big").as_int(), 1LL << 40);
    EXPECT_EQ(s->get("r").type(), value::kind::real);
    EXPECT_EQ(s->get("r").as_real(), 2.5);
    EXPECT_EQ(s->get("t"), value("héllo"));
    // An empty text is a stored value and must stay distinct from a missing key, which reads as
    // absent.
    EXPECT_EQ(s->get("e"), value(""));
    EXPECT_TRUE(s->get("nothing").is_absent());
}

TEST_F(store, AWriteWithAnUnstorableValueChangesNothing) {
    auto s = kv_store::open(file, now);
    ASSERT_TRUE(s->write({{"a", 1}}));
    testing::internal::CaptureStderr();
    // A write is all or nothing: the list cannot be stored, so the good value 2 for "a" is refused
    // with it, in memory and on disk.
    EXPECT_FALSE(s->write({{"a", 2}, {"l", value::make_list({1})}}));
    EXPECT_NE(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(s->get("a").as_int(), 1);
    auto again = kv_store::open(file, now);
    EXPECT_EQ(again->get("a").as_int(), 1);
    EXPECT_FALSE(again->contains("l"));
}

TEST_F(store, AWriteLeavesTheKeysItDoesNotNameAndEraseRemoves) {
    auto s = kv_store::open(file, now);
    ASSERT_TRUE(s->write({{"a", 1}, {"b", 2}}));
    ASSERT_TRUE(s->write({{"b", 3}}));
    ASSERT_TRUE(s->erase({"a"}));
    auto again = kv_store::open(file, now);
    EXPECT_FALSE(again->contains("a"));
    EXPECT_EQ(again->get("b").as_int(), 3);
}

TEST_F(store, TheFileIsReadableByItsOwnerOnly) {
    auto s = kv_store::open(file, now);
    ASSERT_TRUE(s->write({{"email", "a@b.c"}}));
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(store, ADamagedFileIsMovedAsideWithATimeStampAndANewStoreStarts) {
    const std::string junk = "this is no database, only text that happens to be here\n";
    {
        // This makes 200 lines of 55 bytes, 11,000 in all. An empty file would not do, since
        // SQLite accepts one as a new database.
        std::ofstream out(file, std::ios::binary);
        for (int i = 0; i < 200; ++i) out << junk;
    }
    testing::internal::CaptureStderr();
    auto s = kv_store::open(file, now);
    const std::string err = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(s);
    EXPECT_FALSE(s->in_memory());
    EXPECT_EQ(s->size(), 0u);
    // The suffix comes from the `now` passed to `open`, read as UTC, so the name is the same on
    // every run.
    EXPECT_EQ(s->moved_aside_to(), file + ".damaged-20260101-000000");
    EXPECT_NE(err.find("moved"), std::string::npos) << err;
    std::ifstream kept(s->moved_aside_to(), std::ios::binary);
    std::string first;
    std::getline(kept, first);
    EXPECT_EQ(first + "\n", junk);  // kept as it was, never deleted
    ASSERT_TRUE(s->write({{"a", 1}}));
    EXPECT_EQ(kv_store::open(file, now)->get("a").as_int(), 1);
}

TEST_F(store, ADatabaseOfAnotherShapeIsMovedAsideToo) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // This is a sound SQLite file whose `kv` table has the wrong columns, so opening it succeeds
    // and the store has to notice the shape by itself.
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE kv (x); INSERT INTO kv VALUES (1)", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    testing::internal::CaptureStderr();
    auto s = kv_store::open(file, now);
    testing::internal::GetCapturedStderr();
    ASSERT_TRUE(s);
    EXPECT_NE(s->moved_aside_to(), "");
    EXPECT_TRUE(std::filesystem::exists(s->moved_aside_to()));
    EXPECT_EQ(s->size(), 0u);
    EXPECT_TRUE(s->write({{"a", 1}}));
}

TEST_F(store, AFolderThatCannotHoldTheFileGivesAStoreInMemory) {
    testing::internal::CaptureStderr();
    // SQLite does not create missing parent folders, so no file can be made at this path.
    auto s = kv_store::open(dir.file("no/such/folder/s.sqlite"), now);
    EXPECT_NE(testing::internal::GetCapturedStderr(), "");
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->in_memory());
    EXPECT_TRUE(s->write({{"a", 1}}));
    EXPECT_EQ(s->get("a").as_int(), 1);
}

}  // namespace
