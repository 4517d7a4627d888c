// The feedback layer: streak, multiplier and score on each verdict, and its banner, burst, badge
// and message box.
#include "display/huds/hud_alert.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "display/huds/hud_alert_ids.hpp"
#include "display/keyboard/mc_submit_word_ids.hpp"
#include "managers/manager_levels_ids.hpp"
#include "support/hud_fixture.hpp"

namespace {

// The layer is made together with the fixture and joins the stage in SetUp. The tests then call
// good(), bad() and show_multiplier() directly, feed them through the bag, and read the outcome
// from the bag, the layer's children and the sounds heard on the bus.
struct feedback : test_support::hud_stage {
    std::shared_ptr<hud_alert> layer = engine::make<hud_alert>();

    void SetUp() override {
        h.datos().set(hud_alert_keys::multiplier, 7);  // the layer sets it to 1 when it is built
        // The member was made before SetUp ran, so the 7 above is written after its construction.
        // The 1 that the first test expects can therefore only come from what the layer does on
        // joining the stage.
        h.stage().add_child(layer);
        // bad_id picks a message by its zero-based place in this list: 0 shows "Word not found", 1
        // shows "Already played".
        h.datos().set(manager_levels_keys::bad_message,
                      engine::value::make_list({"Word not found", "Already played", "", "Not an Animal"}));
        bus.clear();
    }
    // One accepted word of `points` letter value; returns what it added to the score.
    std::int64_t accept(int points) {
        // good() multiplies word_points in place by the current multiplier and adds the product to
        // the score. The letter value must therefore be written afresh before each word: 7 points
        // at factor 2 return 14 and leave 14 in word_points.
        auto& d = h.datos();
        d.set(manager_levels_keys::word_points, points);
        const auto before = d.get_int(manager_levels_keys::level_score);
        layer->good();
        return d.get_int(manager_levels_keys::level_score) - before;
    }
};

}  // namespace

TEST_F(feedback, BuildingTheLayerSetsTheMultiplierToOneAndHidesBoxAndBanner) {
    EXPECT_EQ(h.datos().get_int(hud_alert_keys::multiplier), 1);
    EXPECT_EQ(layer->multipler->txt_multipler->txt_campo->text(), "x1");
    EXPECT_FALSE(layer->multipler->multiplier_aro->visible());
    EXPECT_EQ(layer->multipler->multiplier_bg->Imagen->color(), 0x2FC5DEu);
    EXPECT_FALSE(layer->box_alert->visible());
    EXPECT_FALSE(layer->inrow->visible());
    EXPECT_FLOAT_EQ(layer->multipler->x(), W - 30.0f);
}

TEST_F(feedback, TwelveAcceptedWordsFromAFreshStartScoreByTheStreakTable) {
    // factor is the multiplier in force when the word arrives, multiplier_after the one it leaves
    // for the next word. The first word leaves it at 1, each later one raises it by one, and it
    // stops at 10. The third word, for example, scores 7 * 2 = 14, leaves 3 and shows banner 3.
    struct row {
        int factor, multiplier_after, banner;  // banner 0: none; -1: a random one of 5 to 10
    };
    const std::vector<row> table = {{1, 1, 0}, {1, 2, 0}, {2, 3, 3}, {3, 4, 4},   {4, 5, 5},    {5, 6, 6},
                                    {6, 7, 7}, {7, 8, 8}, {8, 9, 9}, {9, 10, -1}, {10, 10, -1}, {10, 10, -1}};
    std::int64_t total = 0;
    for (std::size_t i = 0; i < table.size(); ++i) {
        h.seconds(2);  // the previous banner has played out
        const auto added = accept(7);
        total += added;
        EXPECT_EQ(added, 7 * table[i].factor) << "word " << i + 1;
        EXPECT_EQ(h.datos().get_int(manager_levels_keys::word_points), 7 * table[i].factor) << "word " << i + 1;
        EXPECT_EQ(h.datos().get_int(hud_alert_keys::multiplier), table[i].multiplier_after) << "word " << i + 1;
        EXPECT_EQ(h.datos().get_int(hud_alert_keys::rowns), static_cast<int>(i) + 1);
        // shown() counts only while the banner is visible; otherwise 0 stands for no banner, as
        // after the first two words.
        const int shown = layer->inrow->visible() ? layer->inrow->shown() : 0;
        if (table[i].banner >= 0) {
            EXPECT_EQ(shown, table[i].banner) << "word " << i + 1;
        } else {
            EXPECT_GE(shown, 5) << "word " << i + 1;
            EXPECT_LE(shown, 10) << "word " << i + 1;
        }
        EXPECT_EQ(layer->stars->emitter->emitting(), table[i].banner != 0) << "word " << i + 1;
    }
    EXPECT_EQ(h.datos().get_int(manager_levels_keys::level_score), total);
    // The factors add up to 66, so twelve words of 7 points make 462.
    EXPECT_EQ(total, 7 * (1 + 1 + 2 + 3 + 4 + 5 + 6 + 7 + 8 + 9 + 10 + 10));
    EXPECT_EQ(count_heard("SOUNDS_ACTIONS:correct_word"), 12);
    EXPECT_EQ(h.datos().get_int(hud_alert_keys::soundres), 1);
}

TEST_F(feedback, ARejectedWordResetsStreakAndMultiplierButNotTheScore) {
    // Four words of 5 at factors 1, 1, 2 and 3 make 35 points and leave the multiplier at 4. The
    // rejection must keep the 35 and leave the 9 word points unmultiplied.
    for (int i = 0; i < 4; ++i) accept(5);
    const auto score = h.datos().get_int(manager_levels_keys::level_score);
    h.datos().set(manager_levels_keys::word_points, 9);
    h.datos().set(mc_submit_word_keys::bad_id, 1);
    layer->bad();
    EXPECT_EQ(test_support::written(h.datos(), hud_alert_keys::rowns).as_int(), 0);
    EXPECT_EQ(h.datos().get_int(hud_alert_keys::multiplier), 1);
    EXPECT_EQ(h.datos().get_int(manager_levels_keys::level_score), score);
    EXPECT_EQ(h.datos().get_int(manager_levels_keys::word_points), 9);
    EXPECT_EQ(h.datos().get_int(hud_alert_keys::soundres), 2);
    EXPECT_EQ(layer->box_alert->txt_level->txt_campo->text(), "Already played");
    // A multiplier left at 4 would make this 20.
    EXPECT_EQ(accept(5), 5);  // the next word starts a new streak
}

// The challenge board never resets the word points between words, so a long streak multiplies
// them again with every word: they stop at their ceiling, and the score at the largest integer.
TEST_F(feedback, WordPointsKeptFromWordToWordStopAtTheirCeilingInsteadOfWrapping) {
    constexpr auto most = std::numeric_limits<std::int64_t>::max();
    auto& d = h.datos();
    for (int i = 0; i < 3; ++i) accept(1);  // a streak of three: the next word is multiplied by 3
    // The factors run on through the rows as 3, 4 and 5, so half the ceiling or more always passes
    // it once multiplied. The second row also starts the score 10 below the largest integer, where
    // adding the capped word would wrap. The third checks that negative points stop at the
    // mirrored limit.
    const struct {
        std::int64_t points, score, points_after, score_after;
    } table[] = {
        {hud_alert::word_points_most / 2, 0, hud_alert::word_points_most, hud_alert::word_points_most},
        {most / 2, most - 10, hud_alert::word_points_most, most},
        {-(most / 2), 0, -hud_alert::word_points_most, -hud_alert::word_points_most},
    };
    for (const auto& row : table) {
        d.set(manager_levels_keys::word_points, row.points);
        d.set(manager_levels_keys::level_score, row.score);
        layer->good();
        EXPECT_EQ(d.get_int(manager_levels_keys::word_points), row.points_after) << row.points;
        EXPECT_EQ(d.get_int(manager_levels_keys::level_score), row.score_after) << row.points;
    }
    // The ceiling leaves room for a whole word's letters on top of it.
    EXPECT_LT(hud_alert::word_points_most, most - 1000);
}

// Streak and multiplier are separate bag values, and good() steps the multiplier from its own
// value instead of deriving it from the streak. The sixth word thus shows banner 6 but scores 4 *
// 1 and leaves 2; without the outside reset its factor would be 5.
TEST_F(feedback, AfterTheResultPanelResetsTheMultiplierTheStreakRunsOnAtFactorOne) {
    for (int i = 0; i < 5; ++i) accept(4);
    h.datos().set(hud_alert_keys::multiplier, 1);  // the result panel closed with the streak at 5
    h.seconds(2);
    EXPECT_EQ(accept(4), 4);
    EXPECT_EQ(layer->inrow->shown(), 6);
    EXPECT_EQ(h.datos().get_int(hud_alert_keys::multiplier), 2);
}

TEST_F(feedback, TheBadgeShowsTheMultiplierWithItsSoundOnlyAboveOne) {
    layer->show_multiplier();
    EXPECT_EQ(count_heard("SOUNDS_ACTIONS:set_sound:sfxMultiplier x1"), 0);
    EXPECT_FLOAT_EQ(layer->multipler->scale_x(), 0.0f);
    h.seconds(1.3);
    EXPECT_FLOAT_EQ(layer->multipler->scale_x(), 1.0f);

    // The first word of a streak leaves the multiplier at 1, so it takes two to reach x2.
    accept(3);
    accept(3);
    layer->show_multiplier();
    EXPECT_EQ(layer->multipler->txt_multipler->txt_campo->text(), "x2");
    EXPECT_TRUE(layer->multipler->multiplier_aro->visible());
    EXPECT_EQ(layer->multipler->multiplier_bg->Imagen->color(), 0xFB3D02u);
    EXPECT_EQ(count_heard("SOUNDS_ACTIONS:set_sound:sfxMultiplier x2"), 1);
    EXPECT_TRUE(layer->multipler->effect->emitter->emitting());
    h.seconds(0.1);
    EXPECT_FALSE(layer->multipler->effect->emitter->emitting());  // a 0.05 s puff

    // The turn is measured as a difference, so the angle the ring already has does not matter: one
    // loop() call adds 0.01.
    const float before = layer->multipler->multiplier_aro->rotation();
    layer->multipler->loop();
    EXPECT_NEAR(layer->multipler->multiplier_aro->rotation() - before, 0.01f, 1e-6);
}

TEST_F(feedback, TheStreakBannerPlaysToItsEnd) {
    // The third word in a row is the first to raise a banner. It is visible at once but starts at
    // scale 0, so its size has to be checked before any time passes.
    for (int i = 0; i < 3; ++i) accept(2);
    auto& banner = *layer->inrow;
    EXPECT_TRUE(banner.visible());
    EXPECT_FLOAT_EQ(banner.scale_x(), 0.0f);
    h.seconds(0.5);
    EXPECT_FLOAT_EQ(banner.scale_x(), 1.0f);
    EXPECT_FLOAT_EQ(banner.alpha(), 1.0f);
    h.seconds(0.75);  // 1.25 s: growing and fading
    EXPECT_TRUE(banner.visible());
    EXPECT_LT(banner.alpha(), 1.0f);
    EXPECT_GT(banner.scale_x(), 1.0f);
    h.seconds(0.1);  // 1.35 s: ended
    EXPECT_FALSE(banner.visible());
    EXPECT_FLOAT_EQ(banner.alpha(), 0.0f);
}

// The box starts at y -60 and rests at -1. The sound belongs to the arrival, between 0.35 s and
// 0.45 s, and must not be repeated on the way back; the box hides only once it is at -60 again,
// between 1.35 s and 1.45 s.
TEST_F(feedback, TheMessageBoxSlidesInSoundsOnArrivalAndSlidesBack) {
    h.datos().set(mc_submit_word_keys::bad_id, 0);
    layer->bad();
    auto& box = *layer->box_alert;
    EXPECT_TRUE(box.visible());
    EXPECT_FLOAT_EQ(box.y(), -60.0f);
    EXPECT_EQ(box.txt_level->txt_campo->text(), "Word not found");
    h.seconds(0.35);
    EXPECT_EQ(count_heard("SOUNDS_ACTIONS:bad_word"), 0);
    h.seconds(0.1);
    EXPECT_EQ(count_heard("SOUNDS_ACTIONS:bad_word"), 1);
    EXPECT_FLOAT_EQ(box.y(), -1.0f);
    h.seconds(0.9);  // 1.35 s
    EXPECT_TRUE(box.visible());
    EXPECT_LT(box.y(), -1.0f);
    h.seconds(0.1);  // 1.45 s
    EXPECT_FALSE(box.visible());
    EXPECT_FLOAT_EQ(box.y(), -60.0f);
    EXPECT_EQ(count_heard("SOUNDS_ACTIONS:bad_word"), 1);
}

TEST_F(feedback, TheBannerForLongStreaksDrawsFiveAndTenHalfAsOftenAsTheOthers) {
    std::map<int, int> seen;
    const int draws = 6000;
    for (int i = 0; i < draws; ++i) {
        // Streaks of 10, 11 and 12 take turns; all of them draw a random banner.
        layer->inrow->set_row(10 + i % 3);
        ++seen[layer->inrow->shown()];
    }
    // The size is taken before the loop below, because operator[] on the map would insert a
    // missing banner and hide its absence.
    EXPECT_EQ(seen.size(), 6u);
    for (int m = 5; m <= 10; ++m) {
        // These are the shares that rounding an even draw between 5 and 10 gives: the two end
        // values own half an interval each, the four inner ones a whole one, and 2 * 0.1 + 4 * 0.2
        // = 1.
        const double expected = (m == 5 || m == 10) ? 0.1 : 0.2;
        // With 6000 independent draws the spread of a 0.2 share is about 0.005, so a margin of
        // 0.03 leaves chance failures very unlikely.
        EXPECT_NEAR(seen[m] / static_cast<double>(draws), expected, 0.03) << m;
    }
    layer->inrow->set_row(3);
    EXPECT_EQ(layer->inrow->shown(), 3);
}
