/*
 * Checks the tables that level_tables::write puts into a bag: which keys exist, how the values of
 * the four paths relate to each other, and which bounds and single values they hold. The fixture
 * fills a new bag before each test, and at() reads it back by path, family and level, so no test
 * depends on another. Relations and ranges over whole paths come first and fixed spot values
 * later, so a wrong entry shows up as a broken relation or as a plain mismatch. Speeds and stars
 * are keyed by level alone, so they are read straight from the bag and not through at().
 */
#include "managers/level_tables.hpp"

#include <gtest/gtest.h>

#include "engine/bag.hpp"
#include "managers/level_tables_keys.hpp"

namespace {

struct levels : ::testing::Test {
    engine::bag d;
    void SetUp() override { level_tables::write(d); }
    // Uses EXPECT and not ASSERT because gtest's fatal checks need a function that returns void.
    // After a failure the read goes on and returns whatever as_int gives, so the first message is
    // the one to trust.
    int at(int path, const char* family, int level) const {
        auto v = d.get(level_tables_keys::of(path, family, level));
        EXPECT_TRUE(v.is_integer()) << path << family << level;
        return static_cast<int>(v.as_int());
    }
};

TEST_F(levels, EveryKeyExistsForPathsOneToFourAndLevelsOneToFiftyAndNoOther) {
    for (int p = 1; p <= 4; ++p)
        for (int l = 1; l <= 50; ++l)
            for (const char* f : {level_tables_keys::_letters_, level_tables_keys::_goal_,
                                  level_tables_keys::_word_length_, level_tables_keys::_time_})
                EXPECT_TRUE(d.has(level_tables_keys::of(p, f, l))) << p << f << l;
    // Four families for 4 paths of 50 levels make 800 keys, and the speeds and stars add 50 each,
    // so 900. The count catches stray keys that the has() checks cannot see.
    EXPECT_EQ(d.size(), 4u * 4 * 50 + 2 * 50);
    EXPECT_FALSE(d.has(level_tables_keys::of(5, level_tables_keys::_goal_, 1)));
    EXPECT_FALSE(d.has(level_tables_keys::of(1, level_tables_keys::_goal_, 0)));
    EXPECT_FALSE(d.has(level_tables_keys::of(1, level_tables_keys::_goal_, 51)));
    EXPECT_FALSE(d.has(engine::key(level_tables_keys::level_speed_, 0)));
}

TEST_F(levels, AnagramLevelsHaveOneBallPerLetter) {
    // Paths 1 and 4 have an anagram on each fifth level, path 2 on all fifty. Path 1 level 5, for
    // example, has 3 balls for a word of 3 letters.
    for (int l = 5; l <= 50; l += 5)
        for (int p : {1, 4}) {
            EXPECT_EQ(at(p, level_tables_keys::_letters_, l), at(p, level_tables_keys::_word_length_, l))
                << p << ":" << l;
        }
    for (int l = 1; l <= 50; ++l)
        EXPECT_EQ(at(2, level_tables_keys::_letters_, l), at(2, level_tables_keys::_word_length_, l)) << l;
}

TEST_F(levels, PathsOneAndFourShareBallsGoalsAndWordLengthsButNotTimes) {
    int same_times = 0;
    for (int l = 1; l <= 50; ++l) {
        for (const char* f :
             {level_tables_keys::_letters_, level_tables_keys::_goal_, level_tables_keys::_word_length_})
            EXPECT_EQ(at(1, f, l), at(4, f, l)) << f << l;
        // The comparison adds 1 for an equal time and 0 for a different one. A single differing
        // level is enough to stay below 50; level 30 is one, with 260 on path 1 and 360 on path 4.
        same_times += at(1, level_tables_keys::_time_, l) == at(4, level_tables_keys::_time_, l);
    }
    EXPECT_LT(same_times, 50);
}

TEST_F(levels, GoalsOfPathsTwoAndThreeCycleThreeFiveEight) {
    // Level 1 gives index 1 and so goal 3, level 2 gives 5, and level 3 wraps to index 0 and gives
    // 8.
    const int cycle[3] = {8, 3, 5};  // by level mod 3
    for (int l = 1; l <= 50; ++l) {
        EXPECT_EQ(at(2, level_tables_keys::_goal_, l), cycle[l % 3]) << l;
        // Level 50 of path 3 leaves the cycle: 50 % 3 is 2, which would give 5, but its goal is 3.
        // Path 2 keeps the 5 there.
        if (l < 50) {
            EXPECT_EQ(at(3, level_tables_keys::_goal_, l), cycle[l % 3]) << l;
        }
    }
    EXPECT_EQ(at(2, level_tables_keys::_goal_, 50), 5);
    EXPECT_EQ(at(3, level_tables_keys::_goal_, 50), 3);
}

TEST_F(levels, ValuesStayInTheirRanges) {
    for (int p = 1; p <= 4; ++p)
        for (int l = 1; l <= 50; ++l) {
            EXPECT_GE(at(p, level_tables_keys::_word_length_, l), 3);
            EXPECT_LE(at(p, level_tables_keys::_word_length_, l), 8);
            // Both time bounds are reached, 25 on path 1 level 31 and 700 on path 2 level 42, so
            // neither can be drawn tighter.
            EXPECT_GE(at(p, level_tables_keys::_time_, l), 25);
            EXPECT_LE(at(p, level_tables_keys::_time_, l), 700);
            const int g = at(p, level_tables_keys::_goal_, l);
            EXPECT_TRUE(g == 3 || g == 5 || g == 8 || g == 10) << p << ":" << l;
        }
    for (int l = 1; l <= 50; ++l) EXPECT_EQ(at(3, level_tables_keys::_letters_, l), 30);
}

struct spot {
    int path, level;
    const char* family;
    int value;
};

TEST_F(levels, SpotValuesOfEachPath) {
    const spot spots[] = {
        {1, 1, level_tables_keys::_letters_, 30},     {1, 5, level_tables_keys::_letters_, 3},
        {1, 21, level_tables_keys::_letters_, 35},    {1, 50, level_tables_keys::_letters_, 6},
        {1, 19, level_tables_keys::_goal_, 8},        {1, 35, level_tables_keys::_goal_, 10},
        {1, 34, level_tables_keys::_word_length_, 6}, {1, 15, level_tables_keys::_time_, 300},
        {1, 30, level_tables_keys::_time_, 260},      {1, 31, level_tables_keys::_time_, 25},
        {2, 3, level_tables_keys::_letters_, 3},      {2, 4, level_tables_keys::_word_length_, 4},
        {2, 13, level_tables_keys::_word_length_, 5}, {2, 30, level_tables_keys::_letters_, 6},
        {2, 40, level_tables_keys::_word_length_, 8}, {2, 42, level_tables_keys::_time_, 700},
        {2, 12, level_tables_keys::_time_, 180},      {3, 18, level_tables_keys::_word_length_, 8},
        {3, 19, level_tables_keys::_word_length_, 4}, {3, 43, level_tables_keys::_word_length_, 8},
        {3, 39, level_tables_keys::_time_, 440},      {3, 1, level_tables_keys::_time_, 30},
        {4, 19, level_tables_keys::_time_, 240},      {4, 30, level_tables_keys::_time_, 360},
        {4, 50, level_tables_keys::_time_, 240},      {4, 10, level_tables_keys::_letters_, 4},
        {4, 10, level_tables_keys::_time_, 120},      {4, 48, level_tables_keys::_time_, 440},
    };
    for (const auto& s : spots) EXPECT_EQ(at(s.path, s.family, s.level), s.value) << s.path << s.family << s.level;
}

TEST_F(levels, SpeedsAndStarsAreByLevelOnly) {
    // The pairs mark the first and last level of each run of equal speed, such as 7 and 10 for
    // 250, so a run that starts or ends one level off is noticed.
    const std::pair<int, int> speeds[] = {{1, 200},  {6, 200},  {7, 250},  {10, 250}, {11, 200}, {12, 200},
                                          {13, 250}, {18, 250}, {19, 300}, {20, 300}, {21, 250}, {28, 250},
                                          {29, 300}, {30, 300}, {31, 200}, {50, 200}};
    for (auto [l, s] : speeds) EXPECT_EQ(d.get_int(engine::key(level_tables_keys::level_speed_, l)), s) << l;
    struct star_spot {
        int level, a, b, c;
    };
    const star_spot stars[] = {{1, 1, 1, 1},      {10, 1, 1, 1},       {11, 50, 100, 150}, {13, 25, 60, 150},
                               {14, 10, 15, 40},  {20, 100, 200, 300}, {24, 5, 10, 40},    {29, 60, 90, 120},
                               {35, 60, 90, 120}, {41, 50, 75, 200},   {44, 5, 10, 40},    {50, 50, 75, 200}};
    for (const auto& s : stars) {
        auto l = d.get_list(engine::key(level_tables_keys::level_stars_, s.level));
        // The list is dereferenced next, so a missing one has to end the test here; the size check
        // guards the three indexes in the same way.
        ASSERT_TRUE(l) << s.level;
        ASSERT_EQ(l->size(), 3u);
        EXPECT_EQ((*l)[0].as_int(), s.a) << s.level;
        EXPECT_EQ((*l)[1].as_int(), s.b) << s.level;
        EXPECT_EQ((*l)[2].as_int(), s.c) << s.level;
    }
}

}  // namespace
