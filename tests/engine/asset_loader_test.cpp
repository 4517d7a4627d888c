#include "engine/assets/asset_loader.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>

#include "engine/text/font.hpp"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// The first bytes of a PNG: what a loader without a renderer reads to learn the size.
void write_png_head(const fs::path& p, int w, int h) {
    fs::create_directories(p.parent_path());
    unsigned char b[24] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    for (int i = 0; i < 4; ++i) {
        b[16 + i] = static_cast<unsigned char>(w >> (24 - 8 * i));
        b[20 + i] = static_cast<unsigned char>(h >> (24 - 8 * i));
    }
    std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(b), sizeof b);
}

void write_text(const fs::path& p, const std::string& s) {
    fs::create_directories(p.parent_path());
    std::ofstream(p) << s;
}

const char* tiny_font =
    R"({"size":10,"ascent":8,"descent":-2,"line_height":12,"glyphs":[{"c":65,"x":0,"y":0,"w":6,"h":8,"xo":0,"yo":0,"adv":7}]})";

struct folders : ::testing::Test {
    fs::path root = fs::temp_directory_path() / ("wendrake_assets_" + std::to_string(::getpid()) + "_" +
                                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    asset_store store;
    sizes_only_texture_factory textures;
    void SetUp() override { fs::remove_all(root); }
    void TearDown() override { fs::remove_all(root); }
};

}  // namespace

TEST_F(folders, EveryFileIsKnownByItsBaseNameInItsOwnKind) {
    write_png_head(root / "textures/1x/ball.png", 120, 100);
    write_png_head(root / "textures/1x/panels/card.png", 300, 200);
    write_text(root / "fonts/1x/body_10.json", tiny_font);
    write_png_head(root / "fonts/1x/body_10.png", 64, 64);
    write_text(root / "audio/sfxStar1 v2.ogg", "not decoded here");
    write_text(root / "audio/sub/sfxCoin.wav", "x");
    write_text(root / "audio/readme.txt", "ignored");

    asset_loader loader(store, textures);
    loader.enqueue_app_folders(root);
    EXPECT_EQ(loader.total(), 5u);
    loader.load_all(nullptr);

    ASSERT_TRUE(store.get_texture("ball"));
    EXPECT_EQ(store.get_texture("ball")->width, 120);
    EXPECT_TRUE(store.has_texture("card"));
    EXPECT_FALSE(store.has_texture("body_10"));  // a font's atlas is the font's, not a texture
    ASSERT_TRUE(store.get_font("body_10"));
    EXPECT_EQ(store.get_font("body_10")->line_height(), 12);
    EXPECT_EQ(store.get_font("body_10")->atlas()->width, 64);
    ASSERT_TRUE(store.get_sound("sfxStar1 v2"));
    EXPECT_EQ(store.get_sound("sfxStar1 v2")->path, (root / "audio/sfxStar1 v2.ogg").string());
    EXPECT_TRUE(store.has_sound("sfxCoin"));
    EXPECT_FALSE(store.has_sound("readme"));
    // Names are looked up, never turned into paths.
    EXPECT_EQ(store.get_texture("../textures/1x/ball"), nullptr);
    EXPECT_EQ(store.get_texture("panels/card"), nullptr);
    EXPECT_EQ(store.get_sound("ball"), nullptr);  // one namespace per kind
}

TEST_F(folders, ProgressReachesOneExactlyOnceAlsoWhenFilesFailOrNoneExist) {
    write_png_head(root / "textures/1x/a.png", 4, 4);
    write_text(root / "textures/1x/broken.png", "no picture");
    write_text(root / "fonts/1x/bad.json", "{ not json");
    write_png_head(root / "fonts/1x/bad.png", 8, 8);
    write_text(root / "fonts/1x/lonely.json", tiny_font);  // no atlas beside it
    write_text(root / "audio/s.ogg", "x");

    std::vector<double> reports;
    asset_loader loader(store, textures);
    loader.enqueue_app_folders(root);
    ASSERT_EQ(loader.total(), 5u);
    testing::internal::CaptureStderr();
    loader.load_some(2, [&](double r) { reports.push_back(r); });
    EXPECT_FALSE(loader.finished());
    loader.load_all([&](double r) { reports.push_back(r); });
    loader.load_all([&](double r) { reports.push_back(r); });  // finished: reports nothing more
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(reports, (std::vector<double>{0.2, 0.4, 0.6, 0.8, 1.0}));
    EXPECT_EQ(std::count(reports.begin(), reports.end(), 1.0), 1);
    EXPECT_TRUE(store.has_texture("a"));
    EXPECT_FALSE(store.has_texture("broken"));
    EXPECT_FALSE(store.has_font("bad"));
    EXPECT_FALSE(store.has_font("lonely"));
    EXPECT_NE(err.find("broken"), std::string::npos);
    EXPECT_NE(err.find("bad"), std::string::npos);

    asset_store empty_store;
    asset_loader none(empty_store, textures);
    testing::internal::CaptureStderr();
    none.enqueue_app_folders(root / "nowhere");
    EXPECT_NE(testing::internal::GetCapturedStderr().find("no asset folder"), std::string::npos);
    std::vector<double> r2;
    none.load_all([&](double r) { r2.push_back(r); });
    none.load_all([&](double r) { r2.push_back(r); });
    EXPECT_EQ(r2, (std::vector<double>{1.0}));
}

TEST_F(folders, ASecondFileOfTheSameNameAndKindIsCountedAndIgnored) {
    write_png_head(root / "textures/1x/a/same.png", 10, 10);
    write_png_head(root / "textures/1x/b/same.png", 20, 20);
    write_text(root / "audio/same.ogg", "x");
    asset_loader loader(store, textures);
    loader.enqueue_app_folders(root);
    testing::internal::CaptureStderr();
    loader.load_all(nullptr);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("second texture named 'same'"), std::string::npos);
    EXPECT_EQ(store.get_texture("same")->width, 10);  // the first in path order stays
    EXPECT_EQ(loader.name_counts(asset_kind::texture).at("same"), 2);
    EXPECT_EQ(loader.name_counts(asset_kind::sound).at("same"), 1);
}

TEST(asset_store, AMissingNameGivesNothingAndALine) {
    asset_store s;
    testing::internal::CaptureStderr();
    EXPECT_EQ(s.get_texture("nothing"), nullptr);
    EXPECT_EQ(s.get_font("nothing"), nullptr);
    EXPECT_EQ(s.get_sound("nothing"), nullptr);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("no texture named 'nothing'"), std::string::npos);
    EXPECT_NE(err.find("no font named 'nothing'"), std::string::npos);
    EXPECT_NE(err.find("no sound named 'nothing'"), std::string::npos);
}

TEST(font_metrics, DamagedMetricsAreRefusedWithAReason) {
    auto atlas = std::make_shared<texture>();
    atlas->width = atlas->height = 16;
    std::string err;
    for (const char* bad : {"", "[]", "{}", R"({"size":0,"ascent":1,"descent":0,"line_height":1,"glyphs":[]})",
                            R"({"size":10,"ascent":8,"descent":-2,"line_height":12,"glyphs":[{"c":"A"}]})"}) {
        err.clear();
        EXPECT_EQ(font::parse("f", bad, atlas, err), nullptr) << bad;
        EXPECT_FALSE(err.empty()) << bad;
    }
    // A glyph that points outside its atlas keeps its advance and loses its bitmap.
    auto f = font::parse("f", R"({"size":10,"ascent":8,"descent":-2,"line_height":12,
        "glyphs":[{"c":65,"x":10,"y":0,"w":20,"h":8,"xo":0,"yo":0,"adv":7}]})",
                         atlas, err);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->find(U'A')->w, 0);
    EXPECT_EQ(f->find(U'A')->advance, 7);
}
