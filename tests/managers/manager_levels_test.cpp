/*
 * Checks how manager_levels turns a path and a level into the state of a board: ring count, scale
 * and positions, given and empty letters, mechanic and hints. The fixture stands in for the word
 * service, so the target word is known and expected letters can be written down. A test calls
 * start(), which sets path and level, runs init_level and then set_count_letters, and afterwards
 * reads the results from the shared bag. Fixed examples are followed by rules checked on all two
 * hundred levels, then by what a rejected word and a level start reset.
 */
#include "managers/manager_levels.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Main_ids.hpp"
#include "display/keyboard/mc_submit_word_ids.hpp"
#include "managers/level_tables.hpp"
#include "managers/manager_levels_ids.hpp"
#include "support/harness.hpp"

namespace {

using texts = std::vector<std::string>;

struct level_definitions : ::testing::Test {
    test_support::harness h;
    std::shared_ptr<manager_levels> levels;
    std::string next_target = "ABCDEFGH";  // the stand-in word service cuts it to the level's length
    int searches = 0;

    // The width and the tables go into the bag before the manager is made. A test that changes the
    // width has to make a new manager, as the ring position test does.
    level_definitions() {
        h.datos().set(Main_keys::screenWidth, 720);
        level_tables::write(h.datos());
        levels = engine::make<manager_levels>();
        // Answers search_word as the word service would, by writing the target into the bag, and
        // counts the calls so that a test can tell a new word from a kept one.
        EventCentral::getInstance().addEventListener(ProjectEvent::INPUT_LETTER, [this](const ProjectEvent& e) {
            if (e.id_text() != "search_word") return;
            ++searches;
            const int p = static_cast<int>(h.datos().get_int(manager_levels_keys::current_path));
            const int l = static_cast<int>(h.datos().get_int(manager_levels_keys::current_level));
            h.datos().set(manager_levels_keys::word_to_anagram,
                          next_target.substr(0, static_cast<std::size_t>(manager_levels::row(p, l).rings)));
        });
    }
    // Path and level must be in the bag first, since the listener above reads them there during
    // the search. The change flag makes set_count_letters ask for a new word instead of keeping
    // the last one.
    void start(int path, int level) {
        h.datos().set(manager_levels_keys::current_path, path);
        h.datos().set(manager_levels_keys::current_level, level);
        h.datos().set(manager_levels_keys::change_to_new_word, true);
        levels->init_level();
        levels->set_count_letters();
    }
    // A missing list comes back as an empty vector, so the caller cannot tell the two apart.
    texts text_list(const char* key) {
        texts out;
        if (auto l = h.datos().get_list(key))
            for (const auto& v : *l) out.push_back(v.as_text());
        return out;
    }
    // Hints are numbered from 1, while the letter lists start at 0.
    std::string missing(int n) { return h.datos().get_text(engine::key(manager_levels_keys::missing_letter_, n)); }
};

// In word_letters an empty text is a ring the player still has to fill, and num_letters is the
// number of those.
struct example {
    int path, level;
    int rings;
    double scale;
    texts word_letters;
    int num_letters;
    const char* mechanic;
    bool rotate, backwards;
};

}  // namespace

TEST_F(level_definitions, RowsGiveRingsGivenLettersAndMechanic) {
    // The rows cover given letters at the start, at the end and none at all. Path 1 level 7 gives
    // C and D at the end and leaves 2 rings to fill. The scale shrinks as rings are added, from
    // 1.0 for three or four down to 0.5 for eight.
    const example examples[] = {
        {1, 1, 3, 1.0, {"A", "B", ""}, 1, "NORMAL", false, false},
        {4, 1, 3, 1.0, {"A", "B", ""}, 1, "NORMAL", false, false},
        {1, 4, 4, 1.0, {"A", "B", "", ""}, 2, "NORMAL", true, false},
        {1, 7, 4, 1.0, {"", "", "C", "D"}, 2, "DROP", false, false},
        {1, 10, 4, 1.0, {"", "", "", ""}, 4, "ANAGRAM", false, false},
        {1, 22, 5, 0.8, {"A", "B", "C", "D", ""}, 1, "HERO", false, false},
        {1, 49, 6, 0.65, {"", "", "", "", "", ""}, 6, "SHOOTING", false, false},
        {2, 33, 7, 0.6, {"A", "", "", "", "", "", ""}, 6, "ANAGRAM", true, false},
        {2, 49, 8, 0.5, texts(8, ""), 8, "ANAGRAM", false, true},
        {3, 17, 8, 0.5, {"A", "B", "C", "D", "E", "F", "G", ""}, 1, "BUBBLES", false, false},
        {3, 40, 7, 0.6, {"", "", "", "", "", "F", "G"}, 5, "DROP", false, false},
    };
    for (const auto& ex : examples) {
        SCOPED_TRACE(::testing::Message() << "path " << ex.path << " level " << ex.level);
        start(ex.path, ex.level);
        auto& d = h.datos();
        EXPECT_EQ(d.get_int(manager_levels_keys::total_aros), ex.rings);
        EXPECT_DOUBLE_EQ(d.get_real(manager_levels_keys::aro_scale), ex.scale);
        EXPECT_EQ(d.get_int(manager_levels_keys::posY), 100);
        EXPECT_EQ(text_list(manager_levels_keys::word_letters), ex.word_letters);
        EXPECT_EQ(d.get_int(manager_levels_keys::num_letters), ex.num_letters);
        EXPECT_EQ(d.get_text(manager_levels_keys::mechanics), ex.mechanic);
        EXPECT_EQ(d.get_bool(manager_levels_keys::rotate_mode), ex.rotate);
        EXPECT_EQ(d.get_bool(manager_levels_keys::backwards), ex.backwards);
        EXPECT_EQ(d.get_int(manager_levels_keys::level_letters), level_tables::row(ex.path, ex.level).letters);
    }
}

TEST_F(level_definitions, RingsStandAroundTheCentreUnrounded) {
    // An odd width puts the centre at 360.5, so any rounding of a position would show.
    h.datos().set(Main_keys::screenWidth, 721);
    levels = engine::make<manager_levels>();
    start(1, 1);
    // Three rings stand 160 apart with the middle one on the centre: 360.5 - 160 is 200.5.
    EXPECT_DOUBLE_EQ(h.datos().get_real(engine::key(manager_levels_keys::posX_, 0)), 200.5);
    EXPECT_DOUBLE_EQ(h.datos().get_real(engine::key(manager_levels_keys::posX_, 1)), 360.5);
    EXPECT_DOUBLE_EQ(h.datos().get_real(engine::key(manager_levels_keys::posX_, 2)), 520.5);
    start(2, 50);
    // Offsets from the centre for eight rings, 76 apart. With an even count no ring stands on the
    // centre, so the inner two are 38 to each side.
    const double eight[] = {-266, -190, -114, -38, 38, 114, 190, 266};
    for (int i = 0; i < 8; ++i)
        EXPECT_DOUBLE_EQ(h.datos().get_real(engine::key(manager_levels_keys::posX_, i)), 360.5 + eight[i]);
}

TEST_F(level_definitions, BackwardsLevelsHintTheTargetFromItsLastLetter) {
    start(2, 50);
    EXPECT_TRUE(h.datos().get_bool(manager_levels_keys::rotate_mode));
    EXPECT_TRUE(h.datos().get_bool(manager_levels_keys::backwards));
    std::string hints;
    // Just the hints run backwards. The anagram letters checked below keep the order of the
    // target.
    for (int n = 1; n <= 8; ++n) hints += missing(n);
    EXPECT_EQ(hints, "HGFEDCBA");
    EXPECT_EQ(text_list(manager_levels_keys::anagram_letters), (texts{"A", "B", "C", "D", "E", "F", "G", "H"}));
}

TEST_F(level_definitions, InvariantsHoldOnAllTwoHundredLevels) {
    for (int path = 1; path <= 4; ++path)
        for (int level = 1; level <= 50; ++level) {
            SCOPED_TRACE(::testing::Message() << "path " << path << " level " << level);
            const manager_levels::level_row r = manager_levels::row(path, level);
            // Fatal, because start() and the checks below build on this row.
            ASSERT_TRUE(r.valid());
            start(path, level);
            auto& d = h.datos();
            const auto letters = text_list(manager_levels_keys::word_letters);
            const int n = static_cast<int>(letters.size());
            EXPECT_GE(n, 3);
            EXPECT_LE(n, 8);
            EXPECT_EQ(d.get_int(manager_levels_keys::total_aros), n);
            EXPECT_EQ(n, r.rings);
            EXPECT_EQ(n, level_tables::row(path, level).word_length);
            EXPECT_EQ(d.get_int(manager_levels_keys::level_letters), level_tables::row(path, level).letters);
            int empty = 0;
            for (int i = 0; i < n; ++i) {
                if (letters[static_cast<std::size_t>(i)].empty()) {
                    ++empty;
                    continue;
                }
                // The target is the start of ABCDEFGH, so a given letter at index i must be the
                // i-th of the alphabet: index 5 holds F.
                EXPECT_EQ(letters[static_cast<std::size_t>(i)], std::string(1, static_cast<char>('A' + i)));
                EXPECT_TRUE(r.is_given(i));
            }
            EXPECT_EQ(d.get_int(manager_levels_keys::num_letters), empty);
            // Even the easiest level leaves the player at least one letter to place.
            EXPECT_GE(empty, 1);
            // The given letters form one run at the start or at the end of the word.
            const bool at_start = !letters.front().empty() || empty == n;
            for (int i = 0; i + 1 < n; ++i) {
                const bool a = letters[static_cast<std::size_t>(i)].empty(),
                           b = letters[static_cast<std::size_t>(i) + 1].empty();
                // The two differ just where given letters meet empty ones. For A, B and two empty
                // rings that is at index 1, where the right side is empty and at_start is true.
                // With given letters at the end the right side is filled and at_start is false. A
                // second border would turn the other way and fail.
                if (a != b) {
                    EXPECT_EQ(b, at_start) << "given letters are not one run";
                }
            }
            // A backwards level gives no letters at all, and is found just on the last two levels
            // of paths 2 and 3.
            if (d.get_bool(manager_levels_keys::backwards)) {
                EXPECT_EQ(n, 8);
                EXPECT_EQ(empty, 8);
                EXPECT_TRUE(path == 2 || path == 3);
                EXPECT_GE(level, 49);
            }
            // Path 2 is all anagrams, paths 1 and 4 have one on each fifth level, and path 3 has
            // none.
            const bool anagram = path == 2 || ((path == 1 || path == 4) && level % 5 == 0);
            EXPECT_EQ(d.get_text(manager_levels_keys::mechanics) == "ANAGRAM", anagram);
            // Path 4 must repeat the row of path 1 for the same level in rings, given letters,
            // mechanic and rotation.
            if (path == 4) {
                const manager_levels::level_row p1 = manager_levels::row(1, level);
                EXPECT_EQ(r.rings, p1.rings);
                EXPECT_EQ(r.given, p1.given);
                EXPECT_EQ(r.count, p1.count);
                EXPECT_EQ(r.mechanic, p1.mechanic);
                EXPECT_EQ(r.rotate, p1.rotate);
            }
            if (path == 3 && level <= 18) {
                EXPECT_EQ(d.get_text(manager_levels_keys::mechanics), "BUBBLES");
                EXPECT_EQ(empty, 1);
                EXPECT_TRUE(letters.back().empty());
            }
        }
}

TEST_F(level_definitions, ARejectedWordKeepsItsTargetAndClearsWhatWasPlaced) {
    start(1, 22);  // HERO, 5F4
    EXPECT_EQ(searches, 1);
    auto& d = h.datos();
    // Plays a wrong letter into the one empty ring by changing the stored list in place, then sets
    // the typed word, the letter list and the ball count, so that each reset below has something
    // to undo.
    d.get_list(manager_levels_keys::word_letters)->at(4) = engine::value("Z");
    d.set(manager_levels_keys::input_word, "ABCDZ");
    d.get_list(manager_levels_keys::total_letters)->push_back(1);
    d.set(manager_levels_keys::numBolas, 4);

    // The service would now answer with other letters, so a target that still reads ABCDE proves
    // that it was not asked.
    next_target = "QRSTUVWX";
    d.set(manager_levels_keys::change_to_new_word, false);
    // Called without init_level, because a new try happens within the same level.
    levels->set_count_letters();
    EXPECT_EQ(searches, 1);
    EXPECT_EQ(text_list(manager_levels_keys::anagram_letters), (texts{"A", "B", "C", "D", "E"}));
    EXPECT_EQ(missing(5), "E");
    EXPECT_EQ(text_list(manager_levels_keys::word_letters), (texts{"A", "B", "C", "D", ""}));
    EXPECT_EQ(test_support::written(d, manager_levels_keys::input_word).as_text(), "");
    EXPECT_TRUE(d.get_list(manager_levels_keys::total_letters)->empty());
    EXPECT_EQ(d.get_int(manager_levels_keys::numBolas), 1);

    // An accepted word asks for a new one.
    d.set(manager_levels_keys::change_to_new_word, true);
    levels->set_count_letters();
    EXPECT_EQ(searches, 2);
    EXPECT_EQ(text_list(manager_levels_keys::word_letters), (texts{"Q", "R", "S", "T", ""}));
    // The new word has five letters, so there must be no sixth hint.
    EXPECT_TRUE(d.get(engine::key(manager_levels_keys::missing_letter_, 6)).is_absent());
}

TEST_F(level_definitions, ALevelStartResetsTheLevelAndCountsTheStreak) {
    // Four levels in the streak before, plus the two starts below, make the 6 expected at the end.
    h.datos().set(manager_levels_keys::achv_streak_level, 4);
    h.datos().set(manager_levels_keys::level_words, 3);
    h.datos().set(mc_submit_word_keys::word_takes, engine::value::make_list({"CAT"}));
    h.datos().set(manager_levels_keys::jugando, true);
    start(1, 1);
    start(1, 1);  // a replay counts too
    auto& d = h.datos();
    EXPECT_EQ(d.get_int(manager_levels_keys::achv_streak_level), 6);
    EXPECT_EQ(test_support::written(d, manager_levels_keys::level_words).as_int(), 0);
    EXPECT_FALSE(test_support::written(d, manager_levels_keys::jugando).as_bool());
    EXPECT_TRUE(d.get_list(mc_submit_word_keys::word_takes)->empty());
    const auto messages = text_list(manager_levels_keys::bad_message);
    // Fatal, since the messages are read by index next.
    ASSERT_EQ(messages.size(), 4u);
    EXPECT_EQ(messages[0], "Word not found");
    EXPECT_EQ(messages[1], "Already played");
    EXPECT_EQ(messages[3], "Not an Animal");
}
