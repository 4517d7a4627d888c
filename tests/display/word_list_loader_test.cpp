#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "display/keyboard/word_lists.hpp"
#include "support/harness.hpp"
#include "support/word_lists.hpp"

namespace {

using words_t = std::vector<std::string>;

struct loader_text_case {
    const char* name;
    const char* text;
    words_t words;
};

class loader_text : public ::testing::TestWithParam<loader_text_case> {};

// A scratch install folder whose words/global_words_3.txt the test writes.
struct scratch_install : ::testing::Test {
    test_support::harness h;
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
        word_files::set_root(previous);
        std::filesystem::remove_all(root);
    }
    void write(const std::string& text) {
        std::ofstream(root / "words" / "global_words_3.txt", std::ios::binary) << text;
    }
};

}  // namespace

TEST_P(loader_text, SplitsAtEveryCommaAndUpperCases) {
    global_words_3 loader;
    loader.onLoadText(GetParam().text);
    EXPECT_TRUE(loader.has_list());
    EXPECT_EQ(loader.words, GetParam().words);
}

INSTANTIATE_TEST_SUITE_P(texts, loader_text,
                         ::testing::Values(loader_text_case{"upper", "CAT,DOG,OWL", {"CAT", "DOG", "OWL"}},
                                           loader_text_case{"mixed_case", "cat,Dog,oWL", {"CAT", "DOG", "OWL"}},
                                           loader_text_case{
                                               "space_stays_inside", "CAT, DOG,OWL\n", {"CAT", " DOG", "OWL\n"}},
                                           loader_text_case{"trailing_comma", "CAT,DOG,", {"CAT", "DOG", ""}},
                                           loader_text_case{"duplicates_kept", "CAT,cat,CAT", {"CAT", "CAT", "CAT"}},
                                           loader_text_case{"empty_text", "", {""}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(scratch_install, ALoaderReadsItsFileOnceWhenFirstOnStage) {
    write("ant,bee");
    auto loader = engine::make<global_words_3>();
    EXPECT_FALSE(loader->has_list());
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
    ASSERT_TRUE(a->has_list() && b->has_list());
    EXPECT_EQ(a->words, b->words);
    a->words.clear();
    EXPECT_EQ(b->words, (words_t{"ANT", "BEE", "COW"}));
}

TEST_F(scratch_install, AMissingFileLeavesNoListAndStartUpNamesIt) {
    auto loader = engine::make<global_words_3>();
    h.stage().add_child(loader);
    EXPECT_FALSE(loader->has_list());
    EXPECT_TRUE(loader->words.empty());
    EXPECT_NE(word_files::check_all().find("words/3_letters_1_10.txt"), std::string::npos);
}

TEST(word_files, TheCommittedInstallationPassesTheStartUpCheck) {
    test_support::source_word_lists lists;
    EXPECT_EQ(word_files::check_all(), "");
}
