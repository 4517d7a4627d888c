// Checks of the committed word lists themselves: format, words, and that every level of the four
// paths draws its targets from a list that its check list accepts and that is long enough; that
// the check lists take the spellings and everyday words players type, no list holds a blocked
// word, and the lists that give targets hold familiar words only.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "display/keyboard/mc_submit_word.hpp"
#include "managers/level_tables.hpp"
#include "managers/manager_levels.hpp"
#include "managers/manager_levels_ids.hpp"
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

std::string upper(std::string w) {
    for (char& c : w) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return w;
}

// Words of a review file: separated by spaces or lines, '#' starts a comment.
std::set<std::string> review_words(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::set<std::string> out;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line.substr(0, line.find('#')));
        std::string w;
        while (words >> w) out.insert(upper(w));
    }
    return out;
}

std::set<std::string> blocklist() {
    return review_words(test_support::source_assets() / "words" / "blocklist.txt");
}

std::vector<std::string> list_words(const std::string& file) {
    auto text = word_files::read("words/" + file);
    return text ? split(*text) : std::vector<std::string>{};
}

bool contains(const std::vector<std::string>& words, const std::string& w) {
    return std::find(words.begin(), words.end(), w) != words.end();
}

// The smallest SCOWL size (10 = most common ... 95) at which one of the given spellings holds
// each plain lower-case word, upper-cased: the familiarity measure of the target lists. SCOWL
// names its lists "<spelling>-words.<size>" (Debian package scowl).
const std::filesystem::path scowl_folder = "/usr/share/dict/scowl";

std::map<std::string, int> scowl_sizes(const std::set<std::string>& spellings) {
    std::map<std::string, int> out;
    std::error_code ec;
    for (const auto& file : std::filesystem::directory_iterator(scowl_folder, ec)) {
        const std::string name = file.path().filename().string();
        const auto dash = name.find("-words.");
        if (dash == std::string::npos || !spellings.count(name.substr(0, dash))) continue;
        const int size = std::stoi(name.substr(dash + 7));
        std::ifstream in(file.path());
        std::string w;
        while (std::getline(in, w)) {
            if (w.empty() || !std::all_of(w.begin(), w.end(), [](char c) { return c >= 'a' && c <= 'z'; })) continue;
            auto [it, fresh] = out.emplace(upper(w), size);
            if (!fresh) it->second = std::min(it->second, size);
        }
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
    ASSERT_GT(blocked.size(), 500u);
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
            h.datos().set(manager_levels_keys::current_path, path);
            h.datos().set(manager_levels_keys::current_level, level);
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
        {"animals_3.txt:CAT", true},
        {"animals_3.txt:OWL", true},
        {"animals_4.txt:LION", true},
        {"animals_5.txt:TIGER", true},
        {"animals_6.txt:RABBIT", true},
        {"animals_3.txt:MAN", false},
        {"animals_3.txt:PEN", false},
        {"animals_3.txt:TOY", false},
        {"animals_4.txt:JACK", false},
        {"animals_3.txt:SUN", false},
        {"animals_5.txt:HUMAN", false},
        {"animals_4.txt:BABY", false},
        // Names a casual player knows, some from the reviewed additions; and rare ones taken out.
        {"animals_4.txt:ORCA", true},
        {"animals_3.txt:KOI", true},
        {"animals_5.txt:ZEBRA", true},
        {"animals_3.txt:KEA", false},
        {"animals_4.txt:DACE", false},
        {"animals_5.txt:NYALA", false},
        {"animals_6.txt:TSETSE", false},
        {"animals_6.txt:CHOUGH", false},
        {"animals_6.txt:HOOPOE", false},
    };
    for (const auto& [probe, expected] : probes) {
        const auto colon = probe.find(':');
        EXPECT_EQ(contains(list_words(probe.substr(0, colon)), probe.substr(colon + 1)), expected) << probe;
    }
}

TEST_F(committed_lists, GeneralListsAcceptBritishCanadianAndVariantSpellings) {
    // Each refusal breaks the player's streak, and the game's own texts spell "colour".
    for (const std::string w :
         {"COLOUR",  "GREY",   "CENTRE", "FAVOUR",  "METRE", "LITRE",   "THEATRE", "HONOUR",  "FLAVOUR",
          "DEFENCE", "CHEQUE", "TYRE",   "PYJAMAS", "MOULD", "PLOUGH",  "ANALYSE", "REALISE", "ORGANISE",
          "AXE",     "COLOR",  "GRAY",   "CENTER",  "FAVOR", "THEATER", "DONUT",   "YOGHURT", "WIFI"}) {
        EXPECT_TRUE(contains(list_words("global_words_" + std::to_string(w.size()) + ".txt"), w)) << w;
    }
}

TEST_F(committed_lists, AFixedSampleOfEverydayWordsIsAccepted) {
    // Words a player types without thinking, picked once and kept as they are: the lists must take
    // every one of them (143 of 143; the American-only lists took 127).
    const std::vector<std::string> sample{
        "APP",      "AXE",      "BED",      "BOX",      "BUS",      "CAR",      "CAT",      "CUP",      "DOG",
        "EGG",      "FUN",      "HAT",      "ICE",      "JAM",      "KEY",      "MAP",      "MOM",      "MUM",
        "PEN",      "SUN",      "TOY",      "WEB",      "YES",      "ZIP",      "BOOK",     "CAKE",     "DOOR",
        "FISH",     "GAME",     "GREY",     "GRAY",     "HOME",     "KITE",     "LAMP",     "MILK",     "NEST",
        "ROSE",     "SHOP",     "SNOW",     "SODA",     "TREE",     "TYRE",     "WIFI",     "APPLE",    "BEACH",
        "BREAD",    "CHAIR",    "CLOUD",    "COLOR",    "COLOUR",   "DANCE",    "DONUT",    "DREAM",    "EMAIL",
        "FRUIT",    "GRAPE",    "HAPPY",    "HOUSE",    "JUICE",    "LEMON",    "LITRE",    "METRE",    "MONEY",
        "MUSIC",    "PARTY",    "PHONE",    "PIZZA",    "RIVER",    "SMILE",    "TABLE",    "TOAST",    "TRAIN",
        "WATER",    "BANANA",   "BUTTER",   "CAMERA",   "CASTLE",   "CENTER",   "CENTRE",   "CHEESE",   "COFFEE",
        "DINNER",   "FAVOUR",   "FLOWER",   "FOREST",   "GARDEN",   "GUITAR",   "HONOUR",   "KITTEN",   "LAPTOP",
        "MARKET",   "ORANGE",   "PENCIL",   "PLANET",   "POTATO",   "SCHOOL",   "SELFIE",   "SUMMER",   "TOMATO",
        "WINDOW",   "YOGURT",   "BLANKET",  "CARTOON",  "CHICKEN",  "COOKIES",  "CUPCAKE",  "FLAVOUR",  "FREEZER",
        "HOLIDAY",  "HOTDOGS",  "KITCHEN",  "LETTUCE",  "MORNING",  "PAJAMAS",  "PANCAKE",  "PICTURE",  "POPCORN",
        "PYJAMAS",  "RAINBOW",  "TEACHER",  "TEXTING",  "THEATER",  "THEATRE",  "WEBSITE",  "WEEKEND",  "BACKPACK",
        "BASEBALL", "BIRTHDAY", "DAUGHTER", "ELEPHANT", "FOOTBALL", "HOMEWORK", "MOUNTAIN", "NEIGHBOR", "NOTEBOOK",
        "PASSWORD", "SANDWICH", "SHOPPING", "SMOOTHIE", "SUNSHINE", "TREASURE", "UMBRELLA", "VACATION",
    };
    ASSERT_EQ(sample.size(), 143u);
    std::vector<std::string> refused;
    for (const auto& w : sample)
        if (!contains(list_words("global_words_" + std::to_string(w.size()) + ".txt"), w)) refused.push_back(w);
    EXPECT_EQ(sample.size() - refused.size(), 143u) << "refused: " << ::testing::PrintToString(refused);
}

TEST_F(committed_lists, WordsPlayersComplainedAboutAreInNoList) {
    // Sexual and anatomical words, drugs, slurs, and words offensive in one of their senses.
    const std::set<std::string> unsuitable{"PUBIS",  "VULVA",  "CONDOM", "HEROIN",  "INCEST",  "PWNED", "GYPSY",
                                           "MIDGET", "CRETIN", "WELSH",  "COCAINE", "NIPPLE",  "MORON", "PANSY",
                                           "DYKE",   "SPLIFF", "BITCH",  "SEXUAL",  "CUMMING", "RAPIST"};
    for (const auto& list : word_files::all()) {
        for (const auto& w : split(word_files::read(list.path).value_or("")))
            EXPECT_FALSE(unsuitable.count(w)) << w << " in " << list.path;
    }
}

TEST_F(committed_lists, TargetListsHoldOnlyFamiliarWords) {
    // The measure: a target of the first levels, the scramble or the wrap lists is among SCOWL's
    // most common words (size 20 or less, American or shared spelling); an animal name is at size
    // 50 or less in any spelling the general lists take, or on the reviewed list of well-known
    // animals that SCOWL ranks rarer. Every target is also a word of the general list.
    ASSERT_TRUE(std::filesystem::is_directory(scowl_folder))
        << scowl_folder << " is missing: install the Debian package scowl (tools/install-deps.sh)";
    const auto shared = scowl_sizes({"english", "american"});
    const auto general = scowl_sizes({"english", "american", "british", "canadian", "variant_1"});
    ASSERT_GT(shared.size(), 100000u);
    const auto named_animals =
        review_words(std::filesystem::path(WENDRAKE_SOURCE_DIR) / "tools" / "word-lists" / "animals_include.txt");
    ASSERT_FALSE(named_animals.empty());
    const auto size_of = [](const std::map<std::string, int>& sizes, const std::string& w) {
        auto it = sizes.find(w);
        return it == sizes.end() ? 100 : it->second;
    };
    for (int n = 3; n <= 8; ++n) {
        const auto checks = list_words("global_words_" + std::to_string(n) + ".txt");
        const std::set<std::string> check_set(checks.begin(), checks.end());
        std::vector<std::string> targets{"scramble_" + std::to_string(n) + ".txt",
                                         "wrap_" + std::to_string(n) + ".txt"};
        if (n <= 6) targets.push_back(std::to_string(n) + "_letters_1_10.txt");
        for (const auto& file : targets) {
            std::size_t unfamiliar = 0, unchecked = 0;
            for (const auto& w : list_words(file)) {
                if (size_of(shared, w) > 20 && ++unfamiliar < 5)
                    ADD_FAILURE() << file << ": " << w << " is not familiar";
                if (!check_set.count(w) && ++unchecked < 5)
                    ADD_FAILURE() << file << ": " << w << " is not in the check list";
            }
            EXPECT_EQ(unfamiliar, 0u) << file;
            EXPECT_EQ(unchecked, 0u) << file;
        }
        const std::string animals = "animals_" + std::to_string(n) + ".txt";
        std::size_t unfamiliar = 0;
        for (const auto& w : list_words(animals))
            if (size_of(general, w) > 50 && !named_animals.count(w) && ++unfamiliar < 5)
                ADD_FAILURE() << animals << ": " << w << " is not familiar";
        EXPECT_EQ(unfamiliar, 0u) << animals;
    }
}
