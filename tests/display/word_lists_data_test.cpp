// Checks of the committed word lists themselves: format, words, and that every level of the four
// paths draws its targets from a list that its check list accepts and that is long enough.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "display/keyboard/mc_submit_word.hpp"
#include "managers/level_tables.hpp"
#include "managers/manager_levels.hpp"
#include "support/harness.hpp"
#include "support/word_lists.hpp"

namespace {

std::vector<std::string> split(const std::string& text) {
    std::vector<std::string> out;
    std::string word;
    std::istringstream in(text);
    while (std::getline(in, word, ',')) out.push_back(word);
    if (!text.empty() && text.back() == ',') out.emplace_back();
    return out;
}

std::set<std::string> blocklist() {
    std::ifstream in(test_support::source_assets() / "words" / "blocklist.txt");
    std::set<std::string> out;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        for (char& c : line) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        out.insert(line);
    }
    return out;
}

bool letters_a_to_z(const std::string& w, int n) {
    if (static_cast<int>(w.size()) != n) return false;
    for (char c : w)
        if (c < 'A' || c > 'Z') return false;
    return true;
}

struct committed_lists : ::testing::Test {
    test_support::source_word_lists lists;
};

}  // namespace

TEST_F(committed_lists, EveryFileHoldsCommaSeparatedWordsOfItsLengthAndNoBlockedWord) {
    const auto blocked = blocklist();
    ASSERT_GT(blocked.size(), 50u);
    for (const auto& list : word_files::all()) {
        SCOPED_TRACE(std::string(list.path));
        auto text = word_files::read(list.path);
        ASSERT_TRUE(text.has_value());
        ASSERT_FALSE(text->empty());
        EXPECT_NE(text->back(), ',');
        auto words = split(*text);
        std::size_t bad = 0, blocked_hits = 0;
        for (const auto& w : words) {
            if (!letters_a_to_z(w, list.letters)) {
                if (++bad < 5) ADD_FAILURE() << "not " << list.letters << " letters A to Z: '" << w << "'";
            }
            if (blocked.count(w) && ++blocked_hits < 5) ADD_FAILURE() << "blocked word " << w;
        }
        EXPECT_EQ(bad, 0u);
        EXPECT_EQ(blocked_hits, 0u);
    }
}

TEST_F(committed_lists, EveryLevelDrawsFromAListItsCheckAcceptsWithEnoughWords) {
    test_support::harness h;
    level_tables::write(h.datos());
    auto service = engine::make<mc_submit_word>();
    h.stage().add_child(service);
    std::map<const word_list_loader*, std::set<std::string>> checks;
    for (int path = 1; path <= 4; ++path)
        for (int level = 1; level <= 50; ++level) {
            SCOPED_TRACE(::testing::Message() << "path " << path << " level " << level);
            const auto tables = level_tables::row(path, level);
            h.datos().set("current_path", path);
            h.datos().set("current_level", level);
            const auto* target = service->target_list();
            const auto* check = service->check_list();
            ASSERT_TRUE(target && check);
            if (!checks.count(check)) checks[check] = {check->words.begin(), check->words.end()};
            const auto& accepted = checks[check];
            std::set<std::string> distinct;
            for (const auto& w : target->words) {
                if (!accepted.count(w)) ADD_FAILURE() << target->path() << ": " << w << " is not in " << check->path();
                if (letters_a_to_z(w, tables.word_length)) distinct.insert(w);
            }
            // Enough words for the level's goal, each of the level's length.
            EXPECT_GE(distinct.size(), static_cast<std::size_t>(tables.goal)) << target->path();
            EXPECT_EQ(distinct.size(), target->words.size()) << target->path();
        }
}

TEST_F(committed_lists, AnimalListsHoldAnimalsOnly) {
    // A few names every player tries, and a few general words or senses the review took out.
    const std::map<std::string, bool> probes{
        {"animals_3.txt:CAT", true},   {"animals_3.txt:OWL", true},    {"animals_4.txt:LION", true},
        {"animals_5.txt:TIGER", true}, {"animals_6.txt:RABBIT", true}, {"animals_3.txt:MAN", false},
        {"animals_3.txt:PEN", false},  {"animals_3.txt:TOY", false},   {"animals_4.txt:JACK", false},
        {"animals_3.txt:SUN", false},  {"animals_5.txt:HUMAN", false}, {"animals_4.txt:BABY", false},
    };
    for (const auto& [probe, expected] : probes) {
        const auto colon = probe.find(':');
        auto words = split(*word_files::read("words/" + probe.substr(0, colon)));
        const bool present = std::find(words.begin(), words.end(), probe.substr(colon + 1)) != words.end();
        EXPECT_EQ(present, expected) << probe;
    }
}
