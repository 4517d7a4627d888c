#include "display/keyboard/mc_submit_word.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "display/keyboard/mc_submit_word_ids.hpp"
#include "display/keyboard/word_files.hpp"
#include "managers/level_tables.hpp"
#include "managers/manager_levels_ids.hpp"
#include "support/game_harness.hpp"
#include "support/harness.hpp"
#include "support/word_lists.hpp"

namespace {

struct word_service : ::testing::Test {
    test_support::source_word_lists lists;
    test_support::harness h;
    std::shared_ptr<mc_submit_word> service = engine::make<mc_submit_word>();
    test_support::recorder answers{{ProjectEvent::VERIFICA_WORD}};

    word_service() {
        level_tables::write(h.datos());
        h.stage().add_child(service);
        at(1, 1);
        h.datos().set(mc_submit_word_keys::word_takes, engine::value::make_list());
        h.datos().set(manager_levels_keys::jugando, true);
    }
    void at(int path, int level) {
        h.datos().set(manager_levels_keys::current_path, path);
        h.datos().set(manager_levels_keys::current_level, level);
    }
    std::string pick() {
        EventCentral::getInstance().send(ProjectEvent::INPUT_LETTER, mc_submit_word_ids::search_word);
        return h.datos().get_text(manager_levels_keys::word_to_anagram);
    }
    // Spells a word, lets the 0.3 s pass and gives the answer ("bien", "mal:<code>" or "").
    std::string spell(const std::string& word) {
        answers.clear();
        h.datos().set(manager_levels_keys::input_word, word);
        EventCentral::getInstance().send(ProjectEvent::INPUT_LETTER, mc_submit_word_ids::verificar_word);
        h.seconds(0.35);
        if (answers.log.empty()) return "";
        const auto id = answers.events.back().id_text();
        return id == "mal" ? "mal:" + h.datos().get_text(mc_submit_word_keys::bad_id) : id;
    }
    std::vector<std::string> takes() {
        std::vector<std::string> out;
        for (const auto& v : *h.datos().get_list(mc_submit_word_keys::word_takes)) out.push_back(v.as_text());
        return out;
    }
};

}  // namespace

TEST_F(word_service, AcceptsAnyWordOfTheCheckListOnceAndRejectsTheRest) {
    h.datos().set(manager_levels_keys::word_to_anagram, "CAT");
    EXPECT_EQ(spell("DOG"), "bien");  // not the target, still a word
    EXPECT_EQ(takes(), (std::vector<std::string>{"DOG"}));
    EXPECT_EQ(spell("DOG"), "mal:1");  // "Already played"
    EXPECT_EQ(spell("QZX"), "mal:0");  // "Word not found"
    EXPECT_EQ(spell("dog"), "mal:0");  // the lists are upper case; so are the balls
    EXPECT_EQ(takes(), (std::vector<std::string>{"DOG"}));
}

TEST_F(word_service, PathFourAcceptsAnimalsOnly) {
    at(4, 1);
    EXPECT_EQ(spell("OWL"), "bien");
    EXPECT_EQ(spell("SUN"), "mal:3");  // a general word: "Not an Animal"
    EXPECT_EQ(spell("OWL"), "mal:1");
}

TEST_F(word_service, ListsFollowThePathAndLevel) {
    struct row {
        int path, level;
        const char* target;
        const char* check;
    };
    // Some rows stand on either side of a change: path 1 turns from dict_5_letters_1_10 at level
    // 15 to global_words_3 at 16. Target and check list differ on several rows but agree in word
    // length on each, so a drawn target can be judged by the check list.
    const row rows[] = {
        {1, 1, "dict_3_letters_1_10", "global_words_3"}, {1, 15, "dict_5_letters_1_10", "global_words_5"},
        {1, 16, "global_words_3", "global_words_3"},     {2, 15, "dict_5_letters_1_10", "global_words_5"},
        {2, 16, "scramble_5_dict", "global_words_5"},    {3, 16, "wrap_8_dict", "global_words_8"},
        {3, 13, "global_words_7", "global_words_7"},     {3, 19, "wrap_4_dict", "global_words_4"},
        {4, 1, "animals_3_dict", "animals_3_dict"},      {4, 50, "animals_6_dict", "animals_6_dict"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(::testing::Message() << "path " << r.path << " level " << r.level);
        at(r.path, r.level);
        // Compares loader pointers, so it asks for the very same list object, not one with equal
        // words.
        EXPECT_EQ(service->target_list(), service->list(r.target));
        EXPECT_EQ(service->check_list(), service->list(r.check));
        const auto word = pick();
        const auto& words = service->list(r.target)->words;
        EXPECT_NE(std::find(words.begin(), words.end(), word), words.end()) << word;
    }
}

TEST_F(word_service, ADrawSkipsAcceptedWordsAndEndsWhenAllAreAccepted) {
    // A three-word target list stands in for a real one.
    auto* list = const_cast<word_list_loader*>(service->list("dict_3_letters_1_10"));
    list->onLoadText("ANT,BEE,COW,B D,TOOLONG");
    h.datos().set(mc_submit_word_keys::word_takes, engine::value::make_list({"ANT", "COW"}));
    for (int i = 0; i < 50; ++i) EXPECT_EQ(pick(), "BEE");

    h.datos().set(mc_submit_word_keys::word_takes, engine::value::make_list({"ANT", "BEE", "COW"}));
    std::map<std::string, int> seen;
    for (int i = 0; i < 300; ++i) ++seen[pick()];
    // Every well-formed word can come again; a malformed entry never does.
    EXPECT_EQ(seen.size(), 3u);
    for (const auto& [w, count] : seen) {
        EXPECT_TRUE(w == "ANT" || w == "BEE" || w == "COW") << w;
        EXPECT_GT(count, 60) << w;
    }
}

namespace {

// The draw as the game has always made it, by copying: the playable words not yet accepted, in
// file order, one taken at the fraction; all playable words once every one has been accepted.
std::string copying_draw(const std::vector<std::string>& words, int letters, const std::vector<std::string>& takes,
                         double fraction) {
    const std::set<std::string> taken(takes.begin(), takes.end());
    // Repeated words are kept in both lists, so a word written twice has twice the chance.
    std::vector<std::string> open, all;
    for (const auto& w : words) {
        if (!word_files::is_word_of_length(w, letters)) continue;
        all.push_back(w);
        if (!taken.count(w)) open.push_back(w);
    }
    const auto& pool = open.empty() ? all : open;
    // A fraction of 0.5 on 5 words gives 2.5, cut to index 2. The min on the next line keeps the
    // index in range if the product reaches the size. The list must hold at least one playable
    // word, or size() - 1 would wrap round.
    auto pick = static_cast<std::size_t>(fraction * static_cast<double>(pool.size()));
    return pool[std::min(pick, pool.size() - 1)];
}

}  // namespace

TEST_F(word_service, TheDrawGivesTheSameWordAsTheCopyingDrawForTheSameSeedAndState) {
    struct fixture {
        const char* list;
        int path, level;
        const char* text;  // empty: the committed list
    };
    const fixture fixtures[] = {
        {"dict_3_letters_1_10", 1, 1, "ANT,bee,ANT,B1G,OWL,BEE,ant,GNU,HEN,A,FOX,OWL"},
        {"scramble_8_dict", 2, 50, ""},
        {"animals_5_dict", 4, 15, ""},
    };
    for (const auto& f : fixtures) {
        SCOPED_TRACE(f.list);
        auto* list = const_cast<word_list_loader*>(service->list(f.list));
        if (*f.text) list->onLoadText(f.text);
        at(f.path, f.level);
        const auto& words = list->words;
        // Accepted words: none, a few (one written three times in the list), the last entry,
        // words not in the list, and every playable word.
        std::vector<std::vector<std::string>> states = {{}, {words[0], words[1]}, {words.back(), "QQQQQQQQ", words[0]}};
        std::vector<std::string> everything;
        for (std::size_t i = 0; i < list->playable_count(); ++i) everything.push_back(list->playable(i));
        states.push_back(everything);
        std::vector<std::string> ten;
        for (std::size_t i = 0; i < 10 && i * 3 < words.size(); ++i) ten.push_back(words[i * 3]);
        states.push_back(ten);
        for (const auto& takes : states) {
            engine::list bag_takes(takes.begin(), takes.end());
            h.datos().set(mc_submit_word_keys::word_takes, engine::value(std::move(bag_takes)));
            for (std::uint64_t seed = 1; seed <= 100; ++seed) {
                h.rt.random().reseed(seed);
                const double fraction = h.rt.random().next_double();
                h.rt.random().reseed(seed);
                ASSERT_EQ(pick(), copying_draw(words, list->letters(), takes, fraction))
                    << "seed " << seed << ", " << takes.size() << " accepted";
            }
        }
    }
}

TEST_F(word_service, ACheckWhileNotPlayingGetsNoAnswer) {
    h.datos().set(manager_levels_keys::jugando, false);
    EXPECT_EQ(spell("DOG"), "");
    EXPECT_TRUE(takes().empty());
}

TEST_F(word_service, TheAnswerComesAfterThreeTenthsAndAPauseHoldsIt) {
    h.datos().set(manager_levels_keys::input_word, "DOG");
    EventCentral::getInstance().send(ProjectEvent::INPUT_LETTER, mc_submit_word_ids::verificar_word);
    h.seconds(0.2);
    EXPECT_TRUE(answers.log.empty());
    h.rt.tweens().pause_all();
    h.seconds(1.0);
    EXPECT_TRUE(answers.log.empty());
    // jugando is tested only on arrival: a level that ended meanwhile still hears the verdict.
    h.datos().set(manager_levels_keys::jugando, false);
    h.rt.tweens().resume_all();
    h.seconds(0.15);
    EXPECT_EQ(answers.log, (std::vector<std::string>{"VERIFICA_WORD:bien"}));
}

// Through the game's own level start, which stops every running tween: the check's 0.3 s wait
// among them, so the level that starts hears no verdict of a word spelled before it.
TEST(word_service_in_the_game, StartingALevelCancelsAPendingCheck) {
    test_support::game_harness g;
    g.run(5);
    test_support::recorder verdicts{{ProjectEvent::VERIFICA_WORD}};
    auto check_dog = [&] {
        g.datos().set(manager_levels_keys::current_path, 1);
        g.datos().set(manager_levels_keys::current_level, 1);
        g.datos().set(manager_levels_keys::jugando, true);
        g.datos().set(manager_levels_keys::input_word, "DOG");
        EventCentral::getInstance().send(ProjectEvent::INPUT_LETTER, mc_submit_word_ids::verificar_word);
    };
    check_dog();
    g.seconds(1.0);
    ASSERT_EQ(verdicts.log, (std::vector<std::string>{"VERIFICA_WORD:bien"})) << "a check left alone answers";
    verdicts.clear();
    g.datos().set(mc_submit_word_keys::word_takes, engine::value::make_list());
    check_dog();
    g.open(1, 1);
    g.seconds(1.0);
    EXPECT_TRUE(verdicts.log.empty());
}
