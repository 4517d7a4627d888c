// The scratch card: the deal, the cover under strokes of the finger, and the stamp queue.
#include <algorithm>

#include "display/huds/hud_prize_ids.hpp"
#include "managers/manager_vars_ids.hpp"
#include "support/prize_fixture.hpp"

namespace {

using strings = std::vector<std::string>;

// Starts each test with a game already in play. The helpers read the covers and the prizes;
// touches and cell access come from the base fixture.
struct scratch_card : test_support::prize_game {
    void SetUp() override {
        prize_game::SetUp();
        play();
    }
    // Pixels of a cell's cover that the brush has touched.
    static int erased(const mc_scratch& c) {
        const auto& px = c.cover_pixels().pixels().pixels;
        // The top byte of a pixel is its alpha. Anything below 255 counts, so the soft edge of a
        // stroke is included and not just the holes.
        return static_cast<int>(std::count_if(px.begin(), px.end(), [](std::uint32_t p) { return (p >> 24) < 255; }));
    }
    // Read from the data again on each call, so comparing two calls shows whether a deal changed
    // the stored list.
    strings table(int day) {
        strings out;
        for (const auto& v : *datos().get_list(engine::key(manager_vars_keys::bonus_prizes_day_, day)))
            out.push_back(v.as_text());
        return out;
    }
    strings dealt() {
        strings out;
        for (auto& c : board().cells) out.push_back(c->prize());
        return out;
    }
};

TEST_F(scratch_card, EveryDealGivesTheDaysSixteenPrizesInAFreshOrder) {
    for (int day : {1, 5, 7}) {
        datos().set(hud_prize_keys::bonus_day, day);
        const strings before = table(day);
        board().init();
        strings first = dealt();
        board().init();
        strings second = dealt();
        EXPECT_EQ(table(day), before) << "the table itself never changes";
        // Sorted copies are compared, so a prize that occurs several times must be dealt equally
        // often.
        strings a = first, b = before;
        std::sort(a.begin(), a.end());
        std::sort(b.begin(), b.end());
        EXPECT_EQ(a, b) << day;
        EXPECT_NE(first, second) << day;
        EXPECT_NE(first, before) << day;
    }
}

TEST_F(scratch_card, TheShuffleTakesAUniformIndexOfWhatIsLeft) {
    const strings t = {"a", "b", "c", "d", "e"};
    // Two sources with the same seed give the same numbers; the second repeats by hand what the
    // first did inside shuffled.
    engine::random_source r1(42), r2(42);
    const auto out = mc_board_scratch::shuffled(t, r1);
    strings left = t, expected;
    while (!left.empty()) {
        // One draw for each item, scaled to what is left: 0.5 with five items gives 2.5, cut to
        // index 2, "c". Drawing more or less often would put the two sources out of step.
        const auto i = static_cast<std::size_t>(r2.next_double() * static_cast<double>(left.size()));
        expected.push_back(left[i]);
        left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
    }
    EXPECT_EQ(out, expected);
}

TEST_F(scratch_card, CellsAreLaidOutInRowsWithTheirBackings) {
    lay({"B", "$25"});
    // Four cells to a row, 150 apart, starting at -225. Cell 5 is column 1 of row 1, so both its
    // coordinates are -225 + 150 = -75.
    EXPECT_FLOAT_EQ(cell(0).x(), -225);
    EXPECT_FLOAT_EQ(cell(0).y(), -225);
    EXPECT_FLOAT_EQ(cell(5).x(), -75);
    EXPECT_FLOAT_EQ(cell(5).y(), -75);
    EXPECT_FLOAT_EQ(cell(15).x(), 225);
    EXPECT_TRUE(cell(0).letter_bg->visible());
    EXPECT_FALSE(cell(0).coin_bg->visible());
    EXPECT_FLOAT_EQ(cell(0).txt_prize->scale_x(), 1);
    EXPECT_TRUE(cell(1).coin_bg->visible());
    EXPECT_FLOAT_EQ(cell(1).txt_prize->scale_x(), 0.7f);
}

TEST_F(scratch_card, ATapCreditsButLeavesTheCoverWhole) {
    tap_cell(3);
    EXPECT_TRUE(cell(3).credited());
    // Credit does not depend on erased pixels.
    EXPECT_EQ(erased(cell(3)), 0);
}

TEST_F(scratch_card, AStrokeThatLeavesItsCellErasesOnlyThatCell) {
    const auto a = centre(5), b = centre(6);
    touch(engine::touch_phase::began, a);
    // Twenty small moves, the last on the centre of cell 6. That cell must stay untouched although
    // the finger ends there.
    for (int k = 1; k <= 20; ++k)
        touch(engine::touch_phase::moved, {a.x + (b.x - a.x) * static_cast<float>(k) / 20, a.y});
    h.frames(3);
    EXPECT_GT(erased(cell(5)), 0);
    EXPECT_EQ(erased(cell(6)), 0);
    EXPECT_FALSE(cell(6).counted());
    touch(engine::touch_phase::ended, b);
    EXPECT_TRUE(cell(5).credited());
    EXPECT_FALSE(cell(6).credited());
    // The stroke is one unbroken line across the cover: every column it crossed was erased.
    const auto& px = cell(5).cover_pixels().pixels();
    // The stroke ran along the middle row from the centre to the right edge, so the columns from
    // half the size onward must be fully transparent.
    const int row = mc_scratch::cover_size / 2;
    for (int x = row; x < mc_scratch::cover_size; ++x) EXPECT_EQ(px.at(x, row) >> 24, 0u) << x;
}

TEST_F(scratch_card, AStrokeOfTwentyBrushStepsQueuesNineteenStampsDrawnOverTwoFrames) {
    const float step = board().brush_step();
    // With a step of zero both ends of the stroke would be the same point.
    ASSERT_GT(step, 0);
    const auto a = centre(9);
    const engine::point from{a.x - 10 * step, a.y}, to{a.x + 10 * step, a.y};
    touch(engine::touch_phase::began, from);
    // Taken after the finger is down, so a stamp made by the touch itself is not counted.
    const auto drawn = cell(9).stamps_drawn();
    // Queued instead of sent through the helper, so that the test decides when each frame runs.
    h.rt.queue_touch(0, engine::touch_phase::moved, to.x, to.y);
    h.frames(1);  // the stamp at the finger, then the first ten of the queue
    EXPECT_EQ(cell(9).stamps_drawn() - drawn, 11u);
    EXPECT_EQ(cell(9).queued(), 9u);
    // The remaining nine fit into this frame: 1 + 10 + 9 = 20.
    h.frames(1);
    EXPECT_EQ(cell(9).stamps_drawn() - drawn, 20u);
    EXPECT_EQ(cell(9).queued(), 0u);
}

TEST_F(scratch_card, ANewDealShowsWholeCovers) {
    const auto a = centre(2);
    touch(engine::touch_phase::began, a);
    touch(engine::touch_phase::moved, {a.x + 40, a.y + 20});
    touch(engine::touch_phase::moved, {a.x - 40, a.y - 20});
    EXPECT_GT(erased(cell(2)), 0);
    board().init();
    // Gives stamps left over from the old stroke the chance to be drawn; they would show up on the
    // new cover.
    h.frames(2);
    EXPECT_EQ(erased(cell(2)), 0);
    EXPECT_EQ(cell(2).queued(), 0u);
}

}  // namespace
