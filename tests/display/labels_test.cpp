/*
 * Checks the text labels: one class per font, each with preset methods that set box, alignment and
 * colour. A table pairs every listed preset with its expected values, and one loop builds a fresh
 * label per row and compares. The other tests cover the state before any preset, colour and number
 * input, markup, wrapping, touches and a missing font. Labels find their font in the runtime's
 * shared asset store when they are constructed, so the assets have to be in place before a label
 * is made.
 */
#include <gtest/gtest.h>

#include <functional>

#include "display/botones/mc_boton.hpp"
#include "display/textos/mc_texto_myriad.hpp"
#include "display/textos/mc_texto_myriad_200.hpp"
#include "display/textos/mc_texto_myriad_25.hpp"
#include "display/textos/mc_texto_myriad_30.hpp"
#include "display/textos/mc_texto_myriad_40.hpp"
#include "display/textos/mc_texto_myriad_50.hpp"
#include "display/textos/mc_texto_myriad_90.hpp"
#include "display/textos/mc_texto_soopa_90.hpp"
#include "display/textos/mc_texto_tutano_35.hpp"
#include "engine/runtime.hpp"
#include "events/EventCentral.hpp"
#include "events/GlobalObjects.hpp"
#include "support/fake_assets.hpp"

using namespace engine;

namespace {

// Settings, event listeners and the asset store are shared by the whole process, so they are
// cleared before and after each test to keep tests independent. The fake fonts have to be
// installed here, ahead of the test body, since labels look for their font as they are built.
struct labels : ::testing::Test {
    void SetUp() override {
        GlobalObjects::datos.clear();
        EventCentral::getInstance().reset();
        test_support::install_fake_assets();
    }
    void TearDown() override {
        engine::runtime::set_assets(nullptr);
        GlobalObjects::datos.clear();
        EventCentral::getInstance().reset();
    }
};

// One row of expectations. label and preset only name the row in failure messages; make does the
// work, giving a new label with the preset already applied. colour is a signed long so that it can
// hold -1 beside the 24-bit colours.
struct preset_row {
    const char* label;
    const char* preset;
    std::function<std::shared_ptr<mc_texto>()> make;
    const char* font;
    h_align align;
    rect box;
    long colour;  // -1: the label keeps the colour it had
    bool markup;
};

// Turns a pointer to a preset method into a factory. The label class is deduced from that pointer,
// so a row need not name it a second time. Nothing is built until the returned function is called,
// which lets the table exist without touching the assets. The marker colour has to be set before
// the preset runs: afterwards it would overwrite the colour under test.
template <class L>
std::function<std::shared_ptr<mc_texto>()> with(void (L::*preset)()) {
    return [preset] {
        auto l = make<L>(0.0f, 0.0f);
        l->set_color(0x123456);  // so that a preset that sets no colour shows it
        (l.get()->*preset)();
        return std::static_pointer_cast<mc_texto>(l);
    };
}

constexpr auto L = h_align::left;
constexpr auto C = h_align::center;
constexpr auto R = h_align::right;
using m25 = mc_texto_myriad_25;
using m30 = mc_texto_myriad_30;
using m40 = mc_texto_myriad_40;
using m50 = mc_texto_myriad_50;
using m90 = mc_texto_myriad_90;

// The boxes are relative to the label's own position and follow one pattern. y is minus half the
// height, so text is centred on that position vertically. Centred rows start at minus half the
// width, as in -300 for 600; left rows start at 0; right rows end at 0, as in -300 for 300. A new
// row that breaks this pattern deserves a second look. Two rows stand out: set_txt_points_globo
// sets no colour, and the vector label is the one with markup on.
std::vector<preset_row> preset_table() {
    return {
        {"soopa_90",
         "set_txt_hud_score",
         with(&mc_texto_soopa_90::set_txt_hud_score),
         "soopa_90",
         C,
         {-300, -80, 600, 160},
         0xFFFFFF,
         false},
        {"myriad_90", "set_title", with(&m90::set_title), "myriad_90", C, {-100, -60, 200, 120}, 0xFFFFFF, false},
        {"myriad_90",
         "set_txt_ficha",
         with(&m90::set_txt_ficha),
         "myriad_90",
         C,
         {-50, -60, 100, 120},
         0xFFFFFF,
         false},
        {"myriad_90",
         "set_txt_ficha_prize",
         with(&m90::set_txt_ficha_prize),
         "myriad_90",
         C,
         {-100, -60, 200, 120},
         0xFFFFFF,
         false},
        {"myriad_90",
         "set_txt_fin_score_1",
         with(&m90::set_txt_fin_score_1),
         "myriad_90",
         L,
         {0, -60, 300, 120},
         0x2FC5DE,
         false},
        {"myriad_90",
         "set_txt_fin_score_2",
         with(&m90::set_txt_fin_score_2),
         "myriad_90",
         L,
         {0, -60, 300, 120},
         0x84C64D,
         false},
        {"myriad_90",
         "set_txt_prize_fin",
         with(&m90::set_txt_prize_fin),
         "myriad_90",
         C,
         {-250, -150, 500, 300},
         0x2FC5DE,
         false},
        {"myriad_50",
         "set_txt_coins",
         with(&m50::set_txt_coins),
         "myriad_50",
         R,
         {-300, -40, 300, 80},
         0xFFFFFF,
         false},
        {"myriad_50",
         "set_txt_fin_best_1",
         with(&m50::set_txt_fin_best_1),
         "myriad_50",
         L,
         {0, -40, 300, 80},
         0x2FC5DE,
         false},
        {"myriad_50",
         "set_txt_fin_best_2",
         with(&m50::set_txt_fin_best_2),
         "myriad_50",
         L,
         {0, -40, 300, 80},
         0x84C64D,
         false},
        {"myriad_50",
         "set_txt_coins_info",
         with(&m50::set_txt_coins_info),
         "myriad_50",
         L,
         {0, -40, 200, 80},
         0xFF6C00,
         false},
        // Markup is the vector label's alone; on this bitmap font the flag would change nothing.
        {"myriad_50",
         "set_txt_init_info",
         with(&m50::set_txt_init_info),
         "myriad_50",
         C,
         {-200, -150, 400, 300},
         0xA3A2A2,
         false},
        {"myriad_50",
         "set_txt_player_score",
         with(&m50::set_txt_player_score),
         "myriad_50",
         C,
         {-100, -100, 200, 200},
         0x84C64D,
         false},
        {"myriad_50",
         "set_txt_total",
         with(&m50::set_txt_total),
         "myriad_50",
         C,
         {-150, -40, 300, 80},
         0xFFFFFF,
         false},
        {"myriad_50",
         "set_txt_ficha_prize",
         with(&m50::set_txt_ficha_prize),
         "myriad_50",
         C,
         {-150, -40, 300, 80},
         0xFFFFFF,
         false},
        {"myriad_40", "set_txt_level", with(&m40::set_txt_level), "myriad_40", L, {0, -40, 300, 80}, 0xFFFFFF, false},
        {"myriad_40", "set_txt_goal", with(&m40::set_txt_goal), "myriad_40", C, {-150, -40, 300, 80}, 0xFFFFFF, false},
        {"myriad_40",
         "set_txt_points",
         with(&m40::set_txt_points),
         "myriad_40",
         R,
         {-300, -40, 300, 80},
         0xFFFFFF,
         false},
        {"myriad_40",
         "set_txt_alert",
         with(&m40::set_txt_alert),
         "myriad_40",
         C,
         {-250, -40, 500, 80},
         0xFFFFFF,
         false},
        {"myriad_40",
         "set_txt_multipler",
         with(&m40::set_txt_multipler),
         "myriad_40",
         C,
         {-50, -40, 100, 80},
         0xFFFFFF,
         false},
        {"myriad_40",
         "set_txt_total_2",
         with(&m40::set_txt_total_2),
         "myriad_40",
         L,
         {0, -40, 300, 80},
         0xFFFFFF,
         false},
        {"myriad_40",
         "set_txt_item_challenge",
         with(&m40::set_txt_item_challenge),
         "myriad_40",
         L,
         {0, -50, 400, 100},
         0xFFFFFF,
         false},
        {"myriad_40",
         "set_txt_item_achieve_name",
         with(&m40::set_txt_item_achieve_name),
         "myriad_40",
         C,
         {-250, -50, 500, 100},
         0xF2F500,
         false},
        {"myriad_40",
         "set_txt_achiv_alert",
         with(&m40::set_txt_achiv_alert),
         "myriad_40",
         C,
         {-300, -150, 600, 300},
         0x2FC5DE,
         false},
        {"myriad_30",
         "set_txt_bot_best",
         with(&m30::set_txt_bot_best),
         "myriad_30",
         C,
         {-100, -30, 200, 60},
         0xFFFFFF,
         false},
        {"myriad_30",
         "set_txt_bot_points",
         with(&m30::set_txt_bot_points),
         "myriad_30",
         C,
         {-100, -30, 200, 60},
         0xFFFFFF,
         false},
        {"myriad_30",
         "set_txt_total_achieve",
         with(&m30::set_txt_total_achieve),
         "myriad_30",
         C,
         {-100, -30, 200, 60},
         0xFFFFFF,
         false},
        {"myriad_30",
         "set_txt_item_achieve",
         with(&m30::set_txt_item_achieve),
         "myriad_30",
         C,
         {-250, -50, 500, 100},
         0xFFFFFF,
         false},
        {"myriad_30",
         "set_txt_level_bar",
         with(&m30::set_txt_level_bar),
         "myriad_30",
         C,
         {-300, -50, 600, 100},
         0xFFFFFF,
         false},
        {"myriad_25",
         "set_txt_ficha_points",
         with(&m25::set_txt_ficha_points),
         "myriad_25",
         C,
         {-25, -25, 50, 50},
         0xFFFFFF,
         false},
        {"myriad_25", "set_txt_pw", with(&m25::set_txt_pw), "myriad_25", C, {-30, -20, 60, 40}, 0xFFFFFF, false},
        {"myriad_25",
         "set_txt_drag_update",
         with(&m25::set_txt_drag_update),
         "myriad_25",
         C,
         {-200, -20, 400, 40},
         0xFFFFFF,
         false},
        {"myriad_25",
         "set_txt_item_challenge",
         with(&m25::set_txt_item_challenge),
         "myriad_25",
         L,
         {0, -50, 400, 100},
         0xFFFFFF,
         false},
        {"myriad_200",
         "set_txt_points_globo",
         with(&mc_texto_myriad_200::set_txt_points_globo),
         "myriad_200",
         C,
         {-250, -125, 500, 250},
         -1,
         false},
        {"tutano_35",
         "set_txt_info_power",
         with(&mc_texto_tutano_35::set_txt_info_power),
         "tutano_35",
         L,
         {0, -20, 200, 40},
         0xD1D1D1,
         false},
        {"myriad (vector)",
         "set_txt_init_info",
         with(&mc_texto_myriad::set_txt_init_info),
         "myriad_vector_50",
         C,
         {-250, -150, 500, 300},
         0x2FC5DE,
         true},
    };
}

}  // namespace

TEST_F(labels, EveryPresetSetsItsBoxAlignmentAndColour) {
    auto table = preset_table();
    // Guards against a row being dropped unnoticed. Adding a preset to the table means raising
    // this number too.
    EXPECT_EQ(table.size(), 36u);
    for (auto& row : table) {
        // The checks below share the same lines for every row, so the trace tells which label and
        // preset failed.
        SCOPED_TRACE(std::string(row.label) + " " + row.preset);
        auto l = row.make();
        auto& f = *l->txt_campo;
        // The font is dereferenced on the next line, so a missing one must stop the test here
        // instead of crashing it.
        ASSERT_TRUE(f.get_font());
        EXPECT_EQ(f.get_font()->name(), row.font);
        EXPECT_EQ(f.align(), row.align);
        EXPECT_FLOAT_EQ(f.box().x, row.box.x);
        EXPECT_FLOAT_EQ(f.box().y, row.box.y);
        EXPECT_FLOAT_EQ(f.box().width, row.box.width);
        EXPECT_FLOAT_EQ(f.box().height, row.box.height);
        // For the row marked -1 the marker colour 0x123456 from the factory must still be there;
        // for the others the preset must have replaced it. The cast matches the unsigned type that
        // color() is compared in.
        EXPECT_EQ(f.color(), row.colour < 0 ? 0x123456u : static_cast<std::uint32_t>(row.colour));
        EXPECT_EQ(f.markup(), row.markup);
        // Presets change the look only: the starting text "0" has to survive them.
        EXPECT_EQ(f.text(), "0");
    }
}

// Here no preset is called, so this is the state that a holder gets from construction alone: a
// left-aligned box of 600 by 100 with its top 18 above the label's position, and markup off. The
// tutano_35 label is the only one that does not start white.
TEST_F(labels, ALabelStartsAtZeroInItsDefaultBoxAndColour) {
    std::vector<std::pair<std::shared_ptr<mc_texto>, std::uint32_t>> all = {
        {make<m25>(1.0f, 2.0f), 0xFFFFFF},
        {make<m30>(1.0f, 2.0f), 0xFFFFFF},
        {make<m40>(1.0f, 2.0f), 0xFFFFFF},
        {make<m50>(1.0f, 2.0f), 0xFFFFFF},
        {make<m90>(1.0f, 2.0f), 0xFFFFFF},
        {make<mc_texto_myriad_200>(1.0f, 2.0f), 0xFFFFFF},
        {make<mc_texto_soopa_90>(1.0f, 2.0f), 0xFFFFFF},
        {make<mc_texto_tutano_35>(1.0f, 2.0f), 0x9595A5},
        {make<mc_texto_myriad>(1.0f, 2.0f), 0xFFFFFF}};
    for (auto& [l, colour] : all) {
        EXPECT_EQ(l->txt_campo->text(), "0");
        // The constructor's arguments place the label itself; the box inside it stays at 0, -18.
        EXPECT_FLOAT_EQ(l->x(), 1);
        EXPECT_FLOAT_EQ(l->y(), 2);
        rect b = l->txt_campo->box();
        EXPECT_FLOAT_EQ(b.x, 0);
        EXPECT_FLOAT_EQ(b.y, -18);
        EXPECT_FLOAT_EQ(b.width, 600);
        EXPECT_FLOAT_EQ(b.height, 100);
        EXPECT_EQ(l->txt_campo->align(), h_align::left);
        EXPECT_EQ(l->txt_campo->color(), colour);
        EXPECT_FALSE(l->txt_campo->markup());
        // Labels start out untouchable, which is what lets a touch pass through to a button below.
        EXPECT_FALSE(l->touchable());
    }
}

// Colours may arrive with extra high bits, and these are cut off, not clamped: 0x284C64D loses its
// leading 2 and becomes 0x84C64D. The 64-bit input with zeros in its low half becomes black, which
// shows that the low bits are taken whatever stands above them.
TEST_F(labels, ColoursKeepTheLow24BitsAndNumbersShowInDecimal) {
    auto l = make<m40>(0.0f, 0.0f);
    struct row {
        std::uint64_t in;
        std::uint32_t out;
    } rows[] = {{0x284C64D, 0x84C64D}, {0x0AFFFFFF, 0xFFFFFF}, {0xFFFFFFFF00000000ull, 0x000000}, {0x2FC5DE, 0x2FC5DE}};
    for (auto& r : rows) {
        l->set_color(r.in);
        EXPECT_EQ(l->txt_campo->color(), r.out);
    }
    // A colour set after a preset replaces the preset's own, here 0xF2F500, and goes through the
    // same cut to 24 bits.
    l->set_txt_item_achieve_name();
    l->set_color(0x284C64D);
    EXPECT_EQ(l->txt_campo->color(), 0x84C64Du);

    // A literal 0 could also convert to a null pointer, so zero is worth its own check: it must
    // show as the digit.
    l->set_texto(0);
    EXPECT_EQ(l->txt_campo->text(), "0");
    l->set_texto(1500);
    EXPECT_EQ(l->txt_campo->text(), "1500");
    l->set_texto(value(42));
    EXPECT_EQ(l->txt_campo->text(), "42");
    // An empty value clears the text; it does not show as "0".
    l->set_texto(value());
    EXPECT_EQ(l->txt_campo->text(), "");
    l->set_texto("Level: 3");
    EXPECT_EQ(l->txt_campo->text(), "Level: 3");
}

// The preset comes first because it switches markup on and sets the colour that text outside the
// tags falls back to. Each closing tag returns to that colour, so "words" and the final "s" have
// it again.
TEST_F(labels, TheVectorLabelDrawsColourSpansAndTheRestInItsPresetColour) {
    auto l = make<mc_texto_myriad>(0.0f, 0.0f);
    l->set_txt_init_info();
    l->set_texto("Make <font color=\"#F3217A\">3</font> words\nin <font color=\"#84C64D\">60</font> s");
    std::vector<std::uint32_t> colours;
    // Only drawn characters are in the layout: tags, spaces and the line break leave no glyph.
    // That gives 4 + 1 + 5 + 2 + 2 + 1 = 15 entries.
    for (auto& g : l->txt_campo->layout().glyphs) colours.push_back(g.color);
    // M a k e 3 w o r d s i n 6 0 s
    std::vector<std::uint32_t> want = {0x2FC5DE, 0x2FC5DE, 0x2FC5DE, 0x2FC5DE, 0xF3217A, 0x2FC5DE, 0x2FC5DE, 0x2FC5DE,
                                       0x2FC5DE, 0x2FC5DE, 0x2FC5DE, 0x2FC5DE, 0x84C64D, 0x84C64D, 0x2FC5DE};
    EXPECT_EQ(colours, want);
    // The line break in the text is honoured, and both lines fit the box of 300 high.
    EXPECT_EQ(l->txt_campo->layout().lines_drawn, 2);
    // A bitmap label draws tags as the characters they are.
    auto b = make<m50>(0.0f, 0.0f);
    // The preset of the same name on a bitmap label leaves markup off, so "<b>" counts as three
    // glyphs.
    b->set_txt_init_info();
    b->set_texto("<b>");
    EXPECT_EQ(b->txt_campo->layout().glyphs.size(), 3u);
}

// The text has 71 characters, about 710 units at 10 each, so it cannot fit the width of 400 on one
// line. The box is 40 high: one line of 25 fits, a second would need 50 and is left out.
// lines_total still counts what was cut, while lines_drawn does not.
TEST_F(labels, LongTextWrapsInsideTheBoxAndIsCutAtItsLowerEdge) {
    auto l = make<m25>(0.0f, 0.0f);  // grid font: 10 wide, 25 a line
    l->set_txt_drag_update();        // 400 x 40: one line
    l->set_texto("Release to refresh... and then some more words that go on past the edge");
    auto& lay = l->txt_campo->layout();
    EXPECT_GT(lay.lines_total, 1);
    EXPECT_EQ(lay.lines_drawn, 1);
    // What is drawn must stay within the box, which runs from -200 to 200.
    EXPECT_LE(lay.bounds.width, 400);
    EXPECT_GE(lay.bounds.x, -200);
    // The drawn width is what holders read to place something right after the text.
    l->set_texto("1500");
    // Four characters of 10 make 40, and centring them on the label's position puts the left edge
    // at -20. The width is that of the text, not of the 400-wide box.
    EXPECT_FLOAT_EQ(l->txt_campo->text_width(), 40);
    EXPECT_FLOAT_EQ(l->txt_campo->text_bounds().x, -20);
}

// The letter is added after the ball and at the same point, so it lies on top, and its box of 100
// by 120 covers the touch. If the label took the touch, the ball's link would not be heard and the
// list would stay empty.
TEST_F(labels, ATouchOnALabelReachesWhatLiesBeneath) {
    runtime rt(720, 1280, std::make_shared<manual_wall_clock>(0));
    std::vector<std::string> links;
    EventCentral::getInstance().addEventListener(ProjectEvent::CHANGE_SCREEN,
                                                 [&](const ProjectEvent& e) { links.push_back(e.id_text()); });
    auto ball = make<mc_boton>(300.0f, 300.0f, "globos", "ball");
    rt.stage().add_child(ball);
    auto letter = make<m90>(300.0f, 300.0f);
    letter->set_txt_ficha();
    letter->set_texto("W");
    rt.stage().add_child(letter);
    // A tap is a touch that begins and ends on the same spot. Each phase is queued and then given
    // its own step, since queued touches are handled when the runtime steps.
    rt.queue_touch(0, touch_phase::began, 300, 300);
    rt.step();
    rt.queue_touch(0, touch_phase::ended, 300, 300);
    rt.step();
    EXPECT_EQ(links, (std::vector<std::string>{"ball"}));
}

// An empty store replaces the fake one, so the font lookup fails. Capturing starts just before the
// label is built and ends just after, which ties the message naming the font to construction.
TEST_F(labels, AMissingFontDrawsNothingAndSaysSo) {
    engine::runtime::set_assets(std::make_shared<asset_store>());
    testing::internal::CaptureStderr();
    auto l = make<m40>(0.0f, 0.0f);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("myriad_40"), std::string::npos);
    // The label must remain usable without its font: setting text does not fail, the layout has no
    // glyphs and the width reads 0, so code that places things after the text still gets a number.
    l->set_texto("hello");
    EXPECT_TRUE(l->txt_campo->layout().glyphs.empty());
    EXPECT_FLOAT_EQ(l->txt_campo->text_width(), 0);
}
