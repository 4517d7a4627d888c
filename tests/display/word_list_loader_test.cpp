/*
 * Checks how global_words_3 turns a list into words and how the start-up check judges the files.
 * The text is first handed over directly, then read from a scratch folder, and last from a copy of
 * the committed lists with one file spoilt. A loader reads its file when it joins the stage, while
 * check_all judges the files by itself and returns an empty string if all is well. Both use the
 * one root kept by word_files, so each fixture that changes it saves the old root first and puts
 * it back at the end.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "display/keyboard/word_lists.hpp"
#include "support/harness.hpp"
#include "support/temp_dir.hpp"
#include "support/word_lists.hpp"

namespace {

using words_t = std::vector<std::string>;

// The name becomes part of the test's name, so it may hold only letters, digits and underscores.
struct loader_text_case {
    const char* name;
    const char* text;
    words_t words;
};

// GoogleTest finds this by the argument's type and prints the case by name; without it a failure
// would show raw bytes.
void PrintTo(const loader_text_case& c, std::ostream* os) {
    *os << c.name;
}

class loader_text : public ::testing::TestWithParam<loader_text_case> {};

// A scratch install folder whose words/global_words_3.txt the test writes.
struct scratch_install : ::testing::Test {
    test_support::harness h;
    // Read as the members are initialised, before the constructor body sets the new root.
    std::filesystem::path previous = word_files::root();
    // One folder per test: CTest runs the tests of this fixture side by side.
    std::filesystem::path root =
        std::filesystem::path(::testing::TempDir()) /
        (std::string("wendrake_loader_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    scratch_install() {
        std::filesystem::create_directories(root / "words");
        word_files::set_root(root);
    }
    ~scratch_install() override {
        // The old root comes back before the folder is deleted, so word_files never points at a
        // folder that is gone.
        word_files::set_root(previous);
        std::filesystem::remove_all(root);
    }
    void write(const std::string& text) {
        // Binary mode keeps line ends as given. The stream is a temporary, so the file is closed
        // and complete after this statement, and an older text is replaced.
        std::ofstream(root / "words" / "global_words_3.txt", std::ios::binary) << text;
    }
};

}  // namespace

TEST_P(loader_text, SplitsAtCommasAndWhiteSpaceAndUpperCases) {
    global_words_3 loader;
    loader.onLoadText(GetParam().text);
    // Holds for the empty text too: a list that was read but has no words differs from one that
    // was never read.
    EXPECT_TRUE(loader.has_list());
    EXPECT_EQ(loader.words, GetParam().words);
}

// Empty pieces between separators are dropped, while duplicates stay. Upper-casing touches ASCII
// letters only, so in the accented case just the t changes. The byte order mark is a literal of
// its own because the c and a of "cat" are hex digits and would be taken into the escape before
// them.
INSTANTIATE_TEST_SUITE_P(
    texts, loader_text,
    ::testing::Values(loader_text_case{"upper", "CAT,DOG,OWL", {"CAT", "DOG", "OWL"}},
                      loader_text_case{"mixed_case", "cat,Dog,oWL", {"CAT", "DOG", "OWL"}},
                      loader_text_case{"one_a_line_crlf", "cat\r\ndog\r\nowl\r\n", {"CAT", "DOG", "OWL"}},
                      loader_text_case{"one_a_line_lf", "cat\ndog\nowl", {"CAT", "DOG", "OWL"}},
                      loader_text_case{"spaces_and_tabs", " CAT, DOG ,\tOWL ", {"CAT", "DOG", "OWL"}},
                      loader_text_case{"byte_order_mark",
                                       "\xEF\xBB\xBF"
                                       "cat,dog",
                                       {"CAT", "DOG"}},
                      loader_text_case{"trailing_comma", "CAT,DOG,", {"CAT", "DOG"}},
                      loader_text_case{"commas_only", ",,,", {}}, loader_text_case{"empty_text", "", {}},
                      loader_text_case{"other_characters_stay", "C-T,\xC3\xA9t\xC3\xA9", {"C-T", "\xC3\xA9T\xC3\xA9"}},
                      loader_text_case{"duplicates_kept", "CAT,cat,CAT", {"CAT", "CAT", "CAT"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Lookup is exact and case-sensitive once the list has been upper-cased, so "ant" is refused
// though "ANT" is held. The other refusals are mostly beginnings or extensions of real entries,
// such as the first 15 letters of the 16-letter one.
TEST(word_list_index, FindsEveryEntryAsWrittenAndNothingElse) {
    global_words_3 loader;
    loader.onLoadText("ANT,BEE,ANT,B1G,\xC3\xA9t\xC3\xA9,ABCDEFGHIJKLMNOP,A,AA,ZZZ");
    for (const char* in : {"ANT", "BEE", "B1G", "\xC3\xA9T\xC3\xA9", "ABCDEFGHIJKLMNOP", "A", "AA", "ZZZ"})
        EXPECT_TRUE(loader.has_word(in)) << in;
    for (const char* out : {"", "AN", "ANTS", "ant", "BE", "AAA", "ZZ", "B1", "ABCDEFGHIJKLMNO"})
        EXPECT_FALSE(loader.has_word(out)) << out;

    // The playable entries are the 3-letter words A to Z, duplicates kept, in file order.
    ASSERT_EQ(loader.playable_count(), 4u);
    EXPECT_EQ(loader.playable(0), "ANT");
    EXPECT_EQ(loader.playable(2), "ANT");
    EXPECT_EQ(loader.playable(3), "ZZZ");
    // Each call appends to the vector and does not clear it: ANT adds 0 and 2, B1G nothing, ZZZ
    // adds 3.
    std::vector<std::size_t> places;
    loader.playable_places("ANT", places);
    loader.playable_places("B1G", places);  // not playable: no place
    loader.playable_places("ZZZ", places);
    EXPECT_EQ(places, (std::vector<std::size_t>{0, 2, 3}));
}

TEST_F(scratch_install, ALoaderReadsItsFileOnceWhenFirstOnStage) {
    write("ant,bee");
    auto loader = engine::make<global_words_3>();
    EXPECT_FALSE(loader->has_list());
    // Joining the stage is what triggers the read, and the words are there when the call returns.
    h.stage().add_child(loader);
    EXPECT_EQ(loader->words, (words_t{"ANT", "BEE"}));

    // Leaving the stage and joining it again reads nothing new.
    write("cat");
    loader->remove_from_parent();
    h.stage().add_child(loader);
    EXPECT_EQ(loader->words, (words_t{"ANT", "BEE"}));
}

TEST_F(scratch_install, TwoLoadersOfOneClassHoldSeparateEqualLists) {
    write("ant,bee,cow");
    auto a = engine::make<global_words_3>(), b = engine::make<global_words_3>();
    h.stage().add_child(a);
    h.stage().add_child(b);
    // Asserted first, since two loaders that had read nothing would also compare equal.
    ASSERT_TRUE(a->has_list() && b->has_list());
    EXPECT_EQ(a->words, b->words);
    // Emptying one list by hand shows that the words are not shared between loaders.
    a->words.clear();
    EXPECT_EQ(b->words, (words_t{"ANT", "BEE", "COW"}));
}

TEST_F(scratch_install, AMissingFileLeavesNoListAndStartUpNamesIt) {
    auto loader = engine::make<global_words_3>();
    h.stage().add_child(loader);
    EXPECT_FALSE(loader->has_list());
    EXPECT_TRUE(loader->words.empty());
    // The scratch folder holds no list at all, so the check reports a file other than the one this
    // loader wanted.
    EXPECT_NE(word_files::check_all().find("words/3_letters_1_10.txt is missing"), std::string::npos);
}

namespace {

// An installation of the committed lists in which words/global_words_3.txt is replaced by a case.
struct bad_list_case {
    const char* name;
    // Receives a path at which nothing exists yet and puts there whatever the case needs, or
    // nothing for "missing".
    std::function<void(const std::filesystem::path&)> make;
    const char* message;  // empty: the list reads and starts
    words_t words;        // what the loader holds then
};

void PrintTo(const bad_list_case& c, std::ostream* os) {
    *os << c.name;
}

void write_text(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}
// The returned function keeps its own copy of the text, because it runs in SetUp, long after the
// table of cases was built.
auto text(std::string t) {
    return [t](const std::filesystem::path& file) { write_text(file, t); };
}

class bad_list : public ::testing::TestWithParam<bad_list_case> {
protected:
    test_support::harness h;
    test_support::temp_dir install;
    std::filesystem::path previous = word_files::root();
    // Built from install, so it must stay below it in the class.
    std::filesystem::path file = std::filesystem::path(install.path()) / "words" / "global_words_3.txt";

    void SetUp() override {
        std::filesystem::copy(test_support::source_assets() / "words", std::filesystem::path(install.path()) / "words");
        // The good copy goes first: mkfifo, create_symlink and create_directory would all fail on
        // a name already taken.
        std::filesystem::remove(file);
        GetParam().make(file);
        word_files::set_root(install.path());
    }
    void TearDown() override { word_files::set_root(previous); }
};

}  // namespace

TEST_P(bad_list, IsReadCorrectlyOrStopsTheStartNamingTheFile) {
    const auto& c = GetParam();
    // Judged before the loader exists, so the verdict comes from the files alone.
    const std::string verdict = word_files::check_all();
    auto loader = engine::make<global_words_3>();
    h.stage().add_child(loader);  // never waits, whatever the file is
    // An empty message marks a list that must pass; there the words have to match as well.
    if (std::string(c.message).empty()) {
        EXPECT_EQ(verdict, "");
        EXPECT_EQ(loader->words, c.words);
        return;
    }
    EXPECT_EQ(verdict, "the word list " + file.string() + " " + c.message);
    // A refused list may still have been read: for "A,B,C" the start is stopped, yet the loader
    // holds all three entries.
    EXPECT_EQ(loader->words, c.words);
}

// One usable word is enough to pass, so "ANT,B,BEE" is accepted and B stays in the list. The pipe
// and the link to /dev/zero stand for files that would block a reader or never end, so they must
// be refused by their kind, before any reading.
INSTANTIATE_TEST_SUITE_P(
    files, bad_list,
    ::testing::Values(
        bad_list_case{"crlf_lines", text("ant\r\nbee\r\ncow\r\n"), "", {"ANT", "BEE", "COW"}},
        bad_list_case{"byte_order_mark",
                      text("\xEF\xBB\xBF"
                           "ANT,BEE"),
                      "",
                      {"ANT", "BEE"}},
        bad_list_case{"one_bad_entry_among_words", text("ANT,B,BEE"), "", {"ANT", "B", "BEE"}},
        bad_list_case{"one_letter_entries", text("A,B,C"), "holds no word of 3 letters A to Z", {"A", "B", "C"}},
        bad_list_case{"commas_only", text(",,,,"), "holds no word of 3 letters A to Z", {}},
        bad_list_case{"empty", text(""), "holds no word of 3 letters A to Z", {}},
        bad_list_case{"missing", [](const auto&) {}, "is missing", {}},
        bad_list_case{
            "fifo", [](const auto& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }, "is not a regular file", {}},
        bad_list_case{"link_to_dev_zero",
                      [](const auto& f) { std::filesystem::create_symlink("/dev/zero", f); },
                      "is not a regular file",
                      {}},
        bad_list_case{
            "folder", [](const auto& f) { std::filesystem::create_directory(f); }, "is not a regular file", {}},
        bad_list_case{"huge",
                      [](const auto& f) {
                          write_text(f, "ANT,");
                          // Grows the file with zero bytes to one byte over the limit. The loader
                          // must then hold nothing, not even the ANT at the start.
                          std::filesystem::resize_file(f, word_files::max_list_bytes + 1);
                      },
                      "is larger than 4 MB",
                      {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The counterpart to the spoilt files above: the lists as committed must give no complaint.
TEST(word_files, TheCommittedInstallationPassesTheStartUpCheck) {
    test_support::source_word_lists lists;
    EXPECT_EQ(word_files::check_all(), "");
}
