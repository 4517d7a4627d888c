// The words the game draws stand out from what they are drawn on: at least 3:1 for large text
// (24 design units and up) and 4.5:1 for body text, by the contrast ratio of relative luminances
// used for legible text. The colours are read from the packaged pictures and the code.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "conect/service_labels.hpp"

namespace {

double channel(std::uint32_t v) {
    const double c = static_cast<double>(v) / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(std::uint32_t rgb) {
    return 0.2126 * channel(rgb >> 16 & 0xFF) + 0.7152 * channel(rgb >> 8 & 0xFF) + 0.0722 * channel(rgb & 0xFF);
}

double contrast(std::uint32_t a, std::uint32_t b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

std::string svg(const std::string& name) {
    std::ifstream in(std::filesystem::path(WENDRAKE_SOURCE_DIR) / "assets" / "textures" / (name + ".svg"));
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::uint32_t hex(const std::string& s) {
    return static_cast<std::uint32_t>(std::stoul(s, nullptr, 16));
}

// Every gradient stop of a picture: the colours its background runs through.
std::vector<std::uint32_t> stops(const std::string& name) {
    const std::string text = svg(name);
    const std::regex stop_re(R"re(stop-color="#([0-9a-fA-F]{6})")re");
    std::vector<std::uint32_t> out;
    for (std::sregex_iterator it(text.begin(), text.end(), stop_re), end; it != end; ++it) out.push_back(hex((*it)[1]));
    return out;
}

// A word of a picture: its colour and size, found by its text (the shadow copies, drawn at an
// opacity, are not the word).
struct word {
    std::uint32_t rgb = 0;
    double size = 0;
    bool found = false;
};

word word_in(const std::string& name, const std::string& words) {
    const std::string text = svg(name);
    const std::regex text_re(R"re(<text([^>]*)>([^<]*)</text>)re");
    const std::regex fill_re(R"re(fill="#([0-9a-fA-F]{6})")re"), size_re(R"re(font-size="([0-9.]+)")re");
    for (std::sregex_iterator it(text.begin(), text.end(), text_re), end; it != end; ++it) {
        const std::string attrs = (*it)[1];
        if ((*it)[2] != words || attrs.find("opacity") != std::string::npos) continue;
        std::smatch f, s;
        if (!std::regex_search(attrs, f, fill_re) || !std::regex_search(attrs, s, size_re)) continue;
        return {hex(f[1]), std::stod(s[1]), true};
    }
    return {};
}

double needed(double size) {
    return size >= 24 ? 3.0 : 4.5;
}

struct pair_case {
    std::string what;
    std::uint32_t text;
    double size;
    std::vector<std::uint32_t> behind;
};

void expect_readable(const pair_case& c) {
    ASSERT_FALSE(c.behind.empty()) << c.what;
    for (std::uint32_t b : c.behind)
        EXPECT_GE(contrast(c.text, b), needed(c.size))
            << c.what << ": " << std::hex << c.text << " on " << b << std::dec << " is " << contrast(c.text, b) << ":1";
}

}  // namespace

TEST(text_contrast, TheRatioIsThatOfRelativeLuminances) {
    EXPECT_NEAR(contrast(0xFFFFFF, 0x000000), 21.0, 1e-9);
    EXPECT_NEAR(contrast(0x777777, 0xFFFFFF), 4.48, 0.01);
    EXPECT_NEAR(contrast(0xFFFFFF, 0x2FC5DE), contrast(0x2FC5DE, 0xFFFFFF), 1e-12);
}

TEST(text_contrast, WordsOnTheGamesBandsCardsAndButtonsAreReadable) {
    const std::uint32_t white = 0xFFFFFF, achievement_yellow = 0xF2F500;
    std::vector<pair_case> cases = {
        // The achievements list: the yellow title (40) and the white description (30) on the row.
        {"achievement title", achievement_yellow, 40, stops("achiv_item_bg")},
        {"achievement description", white, 30, stops("achiv_item_bg")},
        // The level's heads-up display: the white labels (40) and the points balloon on the bands.
        {"level, goal and score labels", white, 40, stops("top_bar")},
        // The settings panel's buttons.
        {"HOW TO PLAY", word_in("bot_help", "HOW TO PLAY").rgb, word_in("bot_help", "HOW TO PLAY").size,
         stops("bot_help")},
        {"RATE US", word_in("bot_rate", "RATE US").rgb, word_in("bot_rate", "RATE US").size, stops("bot_rate")},
        // The desktop's service boxes, on the white card and the teal button.
        {"box title", service_title_rgb, 56, {white}},
        {"box line", service_text_rgb, 30, {white}},
        {"box button", service_button_rgb, 36, stops("bot_box")},
    };
    // The daily prize's banner.
    for (const char* w : {"DAILY", "BONUS", "today's prize:"}) {
        const auto found = word_in("banner_txt", w);
        EXPECT_TRUE(found.found) << w;
        cases.push_back({w, found.rgb, found.size, stops("banner_bg")});
    }
    // Grey captions on the white cards of the daily prize.
    const std::pair<const char*, const char*> captions[] = {
        {"txt_scratch8", "Scratch up to 8 cards."},
        {"txt_tomorrow", "A new daily bonus is on its way."},
        {"txt_win_1", "coins"},
    };
    for (const auto& [pic, w] : captions) {
        const auto found = word_in(pic, w);
        EXPECT_TRUE(found.found) << pic << ": " << w;
        cases.push_back({std::string(pic) + ": " + w, found.rgb, found.size, {white}});
    }
    // The streak banners over the board, and the same-colour bonus.
    for (int n = 3; n <= 10; ++n) {
        const std::string pic = "inrow_" + std::to_string(n);
        const auto found = word_in(pic, std::to_string(n) + " IN A ROW!");
        EXPECT_TRUE(found.found) << pic;
        cases.push_back({pic, found.rgb, found.size, stops(pic)});
    }
    const auto same = word_in("txt_hiden_1_a", "SAME COLOR!");
    cases.push_back({"SAME COLOR!", same.rgb, same.size, stops("txt_hiden_1_a")});
    for (const auto& c : cases) expect_readable(c);
}
