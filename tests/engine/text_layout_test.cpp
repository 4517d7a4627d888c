#include "engine/text/text_layout.hpp"

#include <gtest/gtest.h>

#include "engine/display/text_field.hpp"
#include "engine/text/markup.hpp"
#include "engine/text/utf8.hpp"
#include "support/fake_assets.hpp"

using namespace engine;

namespace {

// Grid font: size 20, every glyph 10 wide, line height 25, glyph height 25 (ascent 20, descent -5).
struct layout : ::testing::Test {
    std::shared_ptr<font> f = test_support::grid_font("grid");

    text_layout run(const std::string& s, rect box, h_align a = h_align::left, bool markup = false) {
        return layout_text(*f, markup ? parse_markup(s) : plain_text(s), box, a, 0xFFFFFF);
    }
    // The text of each drawn line, read back from the glyphs' positions (spaces draw nothing).
    static std::vector<std::string> lines(const text_layout& l, const font& f) {
        std::vector<std::string> out;
        float last_y = -1e9f;
        for (auto& p : l.glyphs) {
            if (p.y != last_y) out.emplace_back(), last_y = p.y;
            out.back() += p.g->code < 0x80 ? static_cast<char>(p.g->code) : '#';
        }
        (void)f;
        return out;
    }
};

}  // namespace

TEST(utf8, BadBytesBecomeOneReplacementMarkEach) {
    struct row {
        std::string in;
        std::u32string out;
    } rows[] = {
        {"abc", U"abc"},
        {"\xC3\xA9t\xC3\xA9", U"\u00E9t\u00E9"},
        {"\xE2\x82\xAC", U"\u20AC"},
        {"\xF0\x9F\x98\x80", U"\U0001F600"},
        {"a\xFF"
         "b",
         U"a\uFFFDb"},  // a byte that starts nothing
        {"a\x80"
         "b",
         U"a\uFFFDb"},                    // a stray continuation byte
        {"a\xE2\x82", U"a\uFFFD"},        // cut short at the end
        {"\xC0\xAF", U"\uFFFD"},          // overlong '/'
        {"\xED\xA0\x80", U"\uFFFD"},      // a surrogate half
        {"\xF4\x90\x80\x80", U"\uFFFD"},  // beyond Unicode
        {"\xE2\x82z", U"\uFFFDz"},        // broken before an ASCII byte, which survives
    };
    for (auto& r : rows) EXPECT_EQ(decode_utf8(r.in), r.out) << r.in;
}

TEST_F(layout, WrapsAtWordsAndBreaksAnOverLongWordBetweenCharacters) {
    // 60 wide: six characters a line.
    EXPECT_EQ(lines(run("ab cd ef gh", {0, 0, 60, 1000}), *f), (std::vector<std::string>{"abcd", "efgh"}));
    EXPECT_EQ(lines(run("abcdefghij xy", {0, 0, 60, 1000}), *f), (std::vector<std::string>{"abcdef", "ghij", "xy"}));
    EXPECT_EQ(lines(run("one\ntwo\n\nsix", {0, 0, 600, 1000}), *f), (std::vector<std::string>{"one", "two", "six"}));
    auto l = run("one\ntwo\n\nsix", {0, 0, 600, 1000});
    EXPECT_EQ(l.lines_total, 4);  // the empty line takes its place
    EXPECT_FLOAT_EQ(l.glyphs.back().y - l.glyphs.front().y, 3 * 25.0f);
}

TEST_F(layout, LinesBelowTheBoxAreNotDrawnAndBoundsCoverWhatIsDrawn) {
    // Box 60 x 60: two lines fit (a line fits while one em from its top stays inside).
    auto l = run("aaa bbb ccc ddd", {0, 0, 60, 60});
    EXPECT_EQ(l.lines_total, 4);
    EXPECT_EQ(l.lines_drawn, 2);
    EXPECT_EQ(lines(l, *f), (std::vector<std::string>{"aaa", "bbb"}));
    EXPECT_FLOAT_EQ(l.bounds.width, 30);
    EXPECT_FLOAT_EQ(l.bounds.height, 25 + 25);
    // Too short for one line: nothing is drawn, the bounds are empty.
    auto none = run("abc", {0, 0, 60, 10});
    EXPECT_TRUE(none.glyphs.empty());
    EXPECT_FLOAT_EQ(none.bounds.width, 0);
}

TEST_F(layout, AlignsEachLineAndCentresTheBlockVertically) {
    struct row {
        h_align a;
        float x;
    } rows[] = {{h_align::left, -100}, {h_align::center, -100 + (200 - 40) / 2.0f}, {h_align::right, 100 - 40}};
    for (auto& r : rows) {
        auto l = run("abcd", {-100, -50, 200, 100}, r.a);
        EXPECT_FLOAT_EQ(l.bounds.x, r.x);
        EXPECT_FLOAT_EQ(l.bounds.y, -50 + (100 - 25) / 2.0f);
        EXPECT_FLOAT_EQ(l.glyphs.front().x, r.x + 1);  // the glyph's own offset
    }
    // Two lines centred as a block; a short line is aligned on its own.
    auto two = run("abcd\nab", {0, 0, 100, 100}, h_align::right);
    EXPECT_FLOAT_EQ(two.bounds.y, (100 - 50) / 2.0f);
    EXPECT_FLOAT_EQ(two.glyphs[4].x, 100 - 20 + 1);
}

TEST_F(layout, MissingGlyphsAndBadBytesDrawTheReplacementMark) {
    auto l =
        run("a\xFF\xE4\xB8\xAD"
            "b",
            {0, 0, 600, 100});  // a bad byte and a CJK character the font lacks
    ASSERT_EQ(l.glyphs.size(), 4u);
    EXPECT_EQ(l.glyphs[1].g->code, replacement_char);
    EXPECT_EQ(l.glyphs[2].g->code, replacement_char);
    EXPECT_FLOAT_EQ(l.bounds.width, 40);
    // A font without the mark falls back to '?', and one without that still advances.
    auto bare = test_support::grid_font("bare", 20, 10, false);
    auto b = layout_text(*bare, plain_text("\xFF"), {0, 0, 600, 100}, h_align::left, 0);
    ASSERT_EQ(b.glyphs.size(), 1u);
    EXPECT_EQ(b.glyphs[0].g->code, U'?');
}

TEST(markup, ColourSpansAroundRunsAndTheRestInTheFieldColour) {
    auto t = parse_markup("a<font color=\"#FF0000\">bc</font>d<FONT COLOR='#00ff00'>e<font>f</font></font>&lt;g\n");
    std::string text;
    for (auto& c : t) text += static_cast<char>(c.code);
    EXPECT_EQ(text, "abcdef<g\n");
    struct expect {
        bool has;
        std::uint32_t color;
    } want[] = {{false, 0},       {true, 0xFF0000}, {true, 0xFF0000}, {false, 0}, {true, 0x00FF00},
                {true, 0x00FF00}, {false, 0},       {false, 0},       {false, 0}};
    ASSERT_EQ(t.size(), std::size(want));
    for (std::size_t i = 0; i < t.size(); ++i) {
        EXPECT_EQ(t[i].has_color, want[i].has) << i;
        if (want[i].has) {
            EXPECT_EQ(t[i].color, want[i].color) << i;
        }
    }
    // Broken markup stands as text and never throws the parser off.
    for (const char* s : {"a < b", "<font color=\"#12\">x</font>", "</font>x", "<font color=\"#00FF00\">open", "<<>"}) {
        auto r = parse_markup(s);
        EXPECT_FALSE(r.empty()) << s;
    }
    EXPECT_FALSE(parse_markup("<font color=\"#12\">x</font>")[0].has_color);
}

TEST_F(layout, TextFieldDrawsMarkupInItsSpanColoursAndMeasuresItsText) {
    text_field tf(f);
    tf.set_box({-250, -150, 500, 300});
    tf.set_align(h_align::center);
    tf.set_color(0x2FC5DE);
    tf.set_markup(true);
    tf.set_text("Spell <font color=\"#F3217A\">two</font> words in <font color=\"#84C64D\">time</font>");
    std::vector<std::uint32_t> colours;
    for (auto& g : tf.layout().glyphs) colours.push_back(g.color);
    ASSERT_EQ(colours.size(), std::string("Spelltwowordsintime").size());
    EXPECT_EQ(colours[0], 0x2FC5DEu);
    EXPECT_EQ(colours[5], 0xF3217Au);
    EXPECT_EQ(colours[8], 0x2FC5DEu);
    EXPECT_EQ(colours.back(), 0x84C64Du);
    EXPECT_FLOAT_EQ(tf.text_width(), 10.0f * std::string("Spell two words in time").size());
    tf.set_markup(false);  // the same text read plainly shows its tags
    EXPECT_GT(tf.text_width(), 300.0f);
}
