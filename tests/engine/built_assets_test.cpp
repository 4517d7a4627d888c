// The assets that the build makes: every name that the code asks for exists exactly once per kind,
// and every font covers the characters the game's texts use.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "engine/assets/asset_loader.hpp"
#include "engine/text/font.hpp"

using namespace engine;
namespace fs = std::filesystem;

namespace {

struct built : ::testing::Test {
    static inline asset_store store;
    static inline sizes_only_texture_factory textures;
    static inline std::unique_ptr<asset_loader> loader;
    static void SetUpTestSuite() {
        loader = std::make_unique<asset_loader>(store, textures);
        loader->enqueue_app_folders(WENDRAKE_BINARY_DIR);
        loader->load_all(nullptr);
    }
    static int count(asset_kind k, const std::string& name) {
        auto& c = loader->name_counts(k);
        auto it = c.find(name);
        return it == c.end() ? 0 : it->second;
    }
};

// Names that the sources ask for by a literal: asset-store lookups, pictures and buttons by
// texture name, labels by font name, and the sound manager's names.
std::set<std::pair<int, std::string>> names_in_sources() {
    std::set<std::pair<int, std::string>> out;
    const std::regex tex_call(R"re(get_texture\("([^"]+)"\))re");
    const std::regex font_call(R"re(get_font\("([^"]+)"\))re");
    const std::regex sound_call(R"re(get_sound\("([^"]+)"\))re");
    const std::regex picture(R"re(make<mc_(?:image|boton)>\([^;"]*"([^"]+)")re");
    const std::regex label_font(R"re(font_name = "([^"]+)")re");
    for (auto& e : fs::recursive_directory_iterator(fs::path(WENDRAKE_SOURCE_DIR) / "src")) {
        if (!e.is_regular_file()) continue;
        auto ext = e.path().extension();
        if (ext != ".cpp" && ext != ".hpp") continue;
        std::ifstream in(e.path());
        std::stringstream ss;
        ss << in.rdbuf();
        const std::string text = ss.str();
        auto collect = [&](const std::regex& re, asset_kind k) {
            for (std::sregex_iterator it(text.begin(), text.end(), re), end; it != end; ++it)
                out.insert({static_cast<int>(k), (*it)[1]});
        };
        collect(tex_call, asset_kind::texture);
        collect(picture, asset_kind::texture);
        collect(font_call, asset_kind::font);
        collect(label_font, asset_kind::font);
        collect(sound_call, asset_kind::sound);
    }
    return out;
}

}  // namespace

TEST_F(built, EveryNameTheCodeUsesResolvesExactlyOncePerKind) {
    auto used = names_in_sources();
    // The widgets' own names must be among what the scan found, or the scan has gone blind.
    for (const char* t : {"loader", "icon_coins", "bot_sound_1", "bot_sound_2"})
        EXPECT_TRUE(used.count({static_cast<int>(asset_kind::texture), t})) << t;
    used.insert({static_cast<int>(asset_kind::texture), "globos"});  // looked up once by the constant tables
    for (auto& [k, name] : used) EXPECT_EQ(count(static_cast<asset_kind>(k), name), 1) << name;
}

TEST_F(built, EverySoundTheSoundManagerNamesExistsOnce) {
    std::vector<std::string> names = {
        "Ingame_Original_Music", "sfxWelcomeWin",     "sfxButtonSelect", "sfxPopup",    "sfxLetterRemove",
        "sfxWordWrong1",         "sfxCoin",           "sfxAchievement",  "sfxGoop",     "sfxHint",
        "sfxPurchase",           "sfxShuffleLetters", "sfxStar1 v2",     "sfxStar2 v2", "sfxStar3 v2",
        "sfxTimeStop",           "sfxWODAppear",      "sfxWODDisappear"};
    for (int i = 1; i <= 8; ++i) names.push_back("sfxLetterTap" + std::to_string(i));
    for (int i = 1; i <= 10; ++i) names.push_back("sfxWordCorrect" + std::to_string(i));
    for (int i = 1; i <= 4; ++i) names.push_back("sfxLetterExplode" + std::to_string(i));
    for (int i = 1; i <= 10; ++i) names.push_back("sfxMultiplier x" + std::to_string(i));
    for (auto& n : names) EXPECT_EQ(count(asset_kind::sound, n), 1) << n;
}

TEST_F(built, FontsCoverLettersDigitsAndTheTextsPunctuation) {
    const std::string needed = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 .,:;!?'\"-+/%()&@#*=_<>";
    // myriad_200 draws only the points balloon: "+" and a number.
    const std::map<std::string, std::string> fonts{
        {"myriad_25", needed}, {"myriad_30", needed},        {"myriad_40", needed},
        {"myriad_50", needed}, {"myriad_90", needed},        {"soopa_90", needed},
        {"tutano_35", needed}, {"myriad_vector_50", needed}, {"myriad_200", "+-0123456789"}};
    for (const auto& [name, chars] : fonts) {
        auto f = store.get_font(name);
        ASSERT_TRUE(f) << name;
        for (char c : chars) EXPECT_TRUE(f->find(static_cast<unsigned char>(c))) << name << " lacks '" << c << "'";
        EXPECT_TRUE(f->find(0xFFFD)) << name << " has no replacement mark";
        EXPECT_GT(f->atlas()->width, 0);
        EXPECT_TRUE(f->alpha_atlas()) << name << ": every face is drawn tinted";
    }
    EXPECT_FALSE(store.get_font("myriad_200")->find(U'A'));
    // One atlas per face and size: the help label's face shares myriad_50's picture.
    EXPECT_EQ(store.get_font("myriad_vector_50")->atlas(), store.get_font("myriad_50")->atlas());
    EXPECT_NE(store.get_font("myriad_vector_50")->line_height(), store.get_font("myriad_50")->line_height());
    // The bitmap fonts are drawn at their native size: the name's number is the baked size.
    EXPECT_EQ(store.get_font("myriad_200")->size(), 200);
    EXPECT_EQ(store.get_font("tutano_35")->size(), 35);
}

TEST_F(built, TheSplashStandsApartFromTheAssetFolders) {
    EXPECT_TRUE(fs::exists(fs::path(WENDRAKE_BINARY_DIR) / "Background_all.png"));
    EXPECT_EQ(count(asset_kind::texture, "Background_all"), 0);
}
