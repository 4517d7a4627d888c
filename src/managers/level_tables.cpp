/*
 * Computes the settings of each level from constant tables and a few banded rules, and puts them
 * into the data bag. row() joins the two: every path takes its time limit from the shared table,
 * while paths 2 and 3 work out their word length and goal by rule. speed() and stars() depend on
 * the level alone and search lists of bands for the first one that reaches it. write() runs
 * through all paths and levels and stores the results under the keys that other code, such as
 * level_state::goal, reads back.
 */
#include "managers/level_tables.hpp"

#include "engine/value.hpp"
#include "managers/level_tables_keys.hpp"

namespace level_tables {

namespace {

// Paths 1 and 4 share their balls, goals and word lengths; each path has its own time limits.
struct shared_row {
    int letters, goal, word_length;
    // Indexed by path - 1, and used by all four paths, not just 1 and 4.
    int time[num_paths];
};

// The row of a level is at index level - 1, so the order of the rows is the numbering. Paths 2 and
// 3 use only the time column.
constexpr shared_row paths_1_and_4[num_levels] = {
    {30, 3, 3, {30, 45, 30, 45}},      // 1
    {30, 5, 4, {40, 60, 40, 60}},      // 2
    {30, 3, 3, {40, 90, 60, 90}},      // 3
    {30, 5, 4, {60, 45, 45, 45}},      // 4
    {3, 5, 3, {45, 60, 45, 60}},       // 5
    {30, 3, 3, {90, 90, 60, 90}},      // 6
    {30, 5, 4, {120, 45, 45, 45}},     // 7
    {30, 3, 3, {90, 60, 60, 90}},      // 8
    {30, 5, 4, {120, 90, 90, 120}},    // 9
    {4, 5, 4, {35, 60, 45, 120}},      // 10
    {30, 3, 3, {35, 90, 90, 60}},      // 11
    {30, 5, 4, {60, 180, 90, 60}},     // 12
    {30, 3, 3, {45, 60, 45, 90}},      // 13
    {30, 5, 4, {75, 90, 60, 90}},      // 14
    {5, 5, 5, {300, 120, 90, 90}},     // 15
    {30, 3, 3, {90, 60, 45, 60}},      // 16
    {30, 5, 4, {120, 90, 60, 90}},     // 17
    {30, 5, 3, {90, 120, 90, 90}},     // 18
    {30, 8, 4, {120, 45, 60, 240}},    // 19
    {3, 8, 3, {110, 90, 90, 90}},      // 20
    {35, 5, 4, {80, 120, 120, 60}},    // 21
    {35, 8, 5, {90, 120, 60, 45}},     // 22
    {35, 5, 3, {120, 200, 90, 90}},    // 23
    {35, 8, 4, {180, 260, 120, 240}},  // 24
    {4, 8, 4, {120, 90, 60, 90}},      // 25
    {35, 5, 4, {120, 120, 90, 120}},   // 26
    {35, 8, 5, {180, 240, 120, 240}},  // 27
    {35, 5, 4, {115, 120, 90, 180}},   // 28
    {35, 8, 5, {180, 200, 120, 220}},  // 29
    {5, 8, 5, {260, 260, 220, 360}},   // 30
    {30, 5, 4, {25, 200, 90, 180}},    // 31
    {35, 8, 5, {90, 320, 120, 60}},    // 32
    {35, 5, 5, {180, 440, 240, 90}},   // 33
    {35, 8, 6, {220, 200, 90, 180}},   // 34
    {3, 10, 3, {180, 320, 120, 90}},   // 35
    {35, 5, 4, {140, 440, 240, 120}},  // 36
    {35, 8, 5, {220, 200, 120, 240}},  // 37
    {35, 5, 5, {160, 320, 220, 360}},  // 38
    {35, 8, 6, {220, 440, 440, 360}},  // 39
    {4, 10, 4, {180, 360, 120, 120}},  // 40
    {35, 5, 4, {25, 480, 240, 60}},    // 41
    {35, 8, 5, {80, 700, 360, 90}},    // 42
    {35, 5, 5, {140, 360, 220, 140}},  // 43
    {35, 8, 6, {320, 480, 360, 360}},  // 44
    {5, 10, 5, {320, 700, 440, 360}},  // 45
    {35, 5, 4, {100, 360, 220, 240}},  // 46
    {35, 8, 5, {120, 480, 360, 360}},  // 47
    {35, 5, 5, {90, 700, 440, 440}},   // 48
    {35, 8, 6, {180, 700, 440, 440}},  // 49
    {6, 10, 6, {360, 700, 440, 240}},  // 50
};

// Path 2 is all anagrams: one ball per letter, the word growing by bands of levels.
int path_2_word_length(int level) {
    if (level <= 3) return 3;
    if (level <= 12) return 4;
    if (level <= 21) return 5;
    if (level <= 30) return 6;
    if (level <= 39) return 7;
    return 8;
}

// The length climbs from 3 to 8 over levels 1 to 18, drops back to 4 at level 19 and climbs again
// to 8 from level 43. The tests rely on their ascending order, as the first that fits decides.
int path_3_word_length(int level) {
    if (level <= 3) return 3;
    if (level <= 6) return 4;
    if (level <= 9) return 5;
    if (level <= 12) return 6;
    if (level <= 15) return 7;
    if (level <= 18) return 8;
    if (level <= 24) return 4;
    if (level <= 30) return 5;
    if (level <= 36) return 6;
    if (level <= 42) return 7;
    return 8;
}

// Goals 3, 5, 8 repeating from level 1.
int goal_cycle(int level) {
    // Level 1 gives 3, level 2 gives 5, level 3 gives 8, and level 4 starts again at 3.
    switch (level % 3) {
        case 1:
            return 3;
        case 2:
            return 5;
        default:
            return 8;
    }
}

// A band covers the levels after the previous band's last_level up to and including its own.
struct star_band {
    int last_level;
    std::array<int, 3> marks;
};

// Keep the rows in ascending order, since stars() stops at the first that reaches the level, and
// let the last one end at num_levels, or the levels beyond it get zeros. Level 16 passes over the
// bands ending at 10 to 15 and takes the one ending at 17: 75, 150, 200.
constexpr star_band star_bands[] = {
    {10, {1, 1, 1}},      {12, {50, 100, 150}}, {13, {25, 60, 150}}, {14, {10, 15, 40}},    {15, {25, 60, 150}},
    {17, {75, 150, 200}}, {18, {15, 25, 40}},   {19, {25, 60, 150}}, {20, {100, 200, 300}}, {23, {30, 60, 90}},
    {24, {5, 10, 40}},    {27, {30, 60, 90}},   {28, {5, 10, 40}},   {29, {60, 90, 120}},   {30, {30, 60, 90}},
    {34, {25, 50, 75}},   {35, {60, 90, 120}},  {36, {30, 60, 90}},  {37, {25, 50, 75}},    {38, {5, 10, 40}},
    {40, {25, 50, 75}},   {42, {50, 75, 200}},  {43, {25, 50, 75}},  {44, {5, 10, 40}},     {45, {25, 50, 75}},
    {47, {50, 75, 200}},  {48, {5, 10, 40}},    {50, {50, 75, 200}},
};

struct speed_band {
    int last_level, speed;
};

// Same rules as star_bands: ascending, and ending at the last level. Level 11 is past 6 and 10, so
// it takes 200 from the band ending at 12.
constexpr speed_band speed_bands[] = {{6, 200},  {10, 250}, {12, 200}, {18, 250},
                                      {20, 300}, {28, 250}, {30, 300}, {50, 200}};

}  // namespace

level_row row(int path, int level) {
    // This check must come before the lookups below, which index the table with level - 1 and path
    // - 1 unchecked.
    if (level < 1 || level > num_levels || path < 1 || path > num_paths) return {};
    const shared_row& s = paths_1_and_4[level - 1];
    const int time = s.time[path - 1];
    switch (path) {
        case 2: {
            const int len = path_2_word_length(level);
            // The ball count equals the word length, so no ball is left over. Path 2, level 13
            // gives 5 balls, goal 3 (13 % 3 is 1), length 5 and 60 for the time.
            return {len, goal_cycle(level), len, time};
        }
        case 3:
            // The last level leaves the cycle: 50 % 3 is 2, which would give 5, but its goal is 3.
            return {30, level == num_levels ? 3 : goal_cycle(level), path_3_word_length(level), time};
        default:
            return {s.letters, s.goal, s.word_length, time};
    }
}

int speed(int level) {
    // The lower bound is tested along with each band, so level 0 or less matches none and falls
    // through to 0, as does a level past the last band.
    for (const auto& b : speed_bands)
        if (level >= 1 && level <= b.last_level) return b.speed;
    return 0;
}

std::array<int, 3> stars(int level) {
    for (const auto& b : star_bands)
        if (level >= 1 && level <= b.last_level) return b.marks;
    return {0, 0, 0};
}

// Stores 900 entries: four for each of the 200 pairs of path and level, then two for each level.
// Existing values under these keys are replaced.
void write(engine::bag& datos) {
    for (int path = 1; path <= num_paths; ++path)
        for (int level = 1; level <= num_levels; ++level) {
            const level_row r = row(path, level);
            datos.set(level_tables_keys::of(path, level_tables_keys::_letters_, level), r.letters);
            datos.set(level_tables_keys::of(path, level_tables_keys::_goal_, level), r.goal);
            datos.set(level_tables_keys::of(path, level_tables_keys::_word_length_, level), r.word_length);
            datos.set(level_tables_keys::of(path, level_tables_keys::_time_, level), r.time);
        }
    for (int level = 1; level <= num_levels; ++level) {
        // These keys carry no path, so they are written in a loop of their own, once per level.
        datos.set(engine::key(level_tables_keys::level_speed_, level), speed(level));
        const auto s = stars(level);
        datos.set(engine::key(level_tables_keys::level_stars_, level), engine::value::make_list({s[0], s[1], s[2]}));
    }
}

}  // namespace level_tables
