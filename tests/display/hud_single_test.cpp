// The level HUD: labels, the same-colour bonus, the timed mode's clock and the level-end chain.
#include "display/huds/hud_single.hpp"

#include <gtest/gtest.h>

#include "display/alertas/mc_ratebox_ids.hpp"
#include "display/huds/hud_alert_ids.hpp"
#include "display/huds/hud_single_ids.hpp"
#include "engine/bag.hpp"
#include "managers/level_tables_keys.hpp"
#include "managers/manager_achieves_ids.hpp"
#include "managers/manager_coins_ids.hpp"
#include "managers/manager_levels_ids.hpp"
#include "screens/zamp_game_single_ids.hpp"
#include "screens/zamp_home_ids.hpp"
#include "support/hud_fixture.hpp"

namespace {

struct level_hud : test_support::hud_stage {
    // Declared before hud because members are initialised in declaration order and hud's
    // initialiser takes this pointer.
    std::shared_ptr<powerup_bar_standin> bar = engine::make<powerup_bar_standin>();
    std::shared_ptr<hud_single> hud = engine::make<hud_single>(bar);

    // The level's values go into datos before init, which draws its labels from them; the later
    // tests rely on the goal of 3 words and the time of 60 s set here. The bus is cleared last, so
    // each test counts only the events it causes itself.
    void SetUp() override {
        auto& d = h.datos();
        d.set(manager_levels_keys::current_path, 1);
        d.set(manager_levels_keys::current_level, 2);
        d.set(level_tables_keys::of(1, level_tables_keys::_goal_, 2), 3);
        d.set(level_tables_keys::of(1, level_tables_keys::_time_, 2), 60);
        d.set(manager_levels_keys::level_words, 0);
        d.set(zamp_home_keys::single_game_mode, "RELAX");
        d.set(hud_single_keys::count_to_rate, 0);
        d.set(mc_ratebox_keys::player_rate_game, false);
        d.set(hud_single_keys::word_day_played, false);
        d.set(hud_single_keys::achv_samecolor, 0);
        d.set(manager_levels_keys::total_aros, 3);
        for (int i = 0; i < 3; ++i) d.set(engine::key(manager_levels_keys::posX_, i), 220 + 140 * i);
        d.set(manager_levels_keys::posY, 100);
        d.set(manager_levels_keys::aro_scale, 1.0);
        d.set(manager_levels_keys::word_letters, engine::value::make_list({"", "", ""}));
        d.set(manager_levels_keys::input_word, "CAT");
        h.stage().add_child(hud);
        hud->init();
        hud->set_aros_resp();
        bus.clear();
    }
    // An accepted word as the level screen scores it: the feedback layer, then the HUD.
    void accept(int points, engine::list colours) {
        // level_words is raised before set_points runs, since the goal label counts the word just
        // accepted: the first call takes it from "0/3" to "1/3". good() comes first so that the
        // feedback layer has handled the word before the HUD scores it.
        auto& d = h.datos();
        d.set(manager_levels_keys::colors_letters, engine::value(std::move(colours)));
        d.set(manager_levels_keys::word_points, points);
        d.set(manager_levels_keys::level_words, d.get_int(manager_levels_keys::level_words) + 1);
        hud->Alert->good();
        hud->set_points();
    }
    // Counts since the last bus.clear(), so a test that clears midway starts again from zero.
    int level_ends_heard(const char* id) { return count_heard(std::string("CHANGE_SCREEN:") + id); }
};

}  // namespace

TEST_F(level_hud, InitShowsLevelGoalAndScoreAndParksTheBarAndBand) {
    EXPECT_EQ(hud->txt_level->txt_campo->text(), "Level: 2");
    EXPECT_EQ(hud->txt_goal->txt_campo->text(), "Goal: 0/3");
    EXPECT_EQ(hud->txt_points->txt_campo->text(), "Score: 0");
    EXPECT_EQ(hud->txt_goal->txt_campo->color(), 0xFFFFFFu);
    EXPECT_FALSE(hud->Points->visible());
    // The band waits one full screen width to the left, just out of view; the timed mode slides it
    // in from there.
    EXPECT_FLOAT_EQ(hud->franja_timer->x(), -static_cast<float>(W));
    // init only resets the bar. Its init follows from init_time, as the timed test shows.
    EXPECT_EQ(bar->resets, 1);
    EXPECT_EQ(bar->inits, 0);
    EXPECT_TRUE(hud->Aros_resp->aro(3)->visible());
    EXPECT_FALSE(hud->Aros_resp->aro(4)->visible());
}

TEST_F(level_hud, AWordOfSeveralColoursPlaysThePointsPopUpToItsEnd) {
    // Two of the three colours match, which is not enough for the bonus: the score stays 6 and the
    // pop-up plays instead of the banner.
    accept(6, {0x3598DC, 0x2FCC71, 0x3598DC});
    EXPECT_EQ(h.datos().get_int(manager_levels_keys::level_score), 6);
    EXPECT_TRUE(hud->Points->visible());
    EXPECT_EQ(hud->Points->txt_points->txt_campo->text(), "+6");
    EXPECT_EQ(hud->txt_points->txt_campo->text(), "Score: 6");
    EXPECT_EQ(hud->txt_goal->txt_campo->text(), "Goal: 1/3");
    EXPECT_TRUE(hud->Aros_resp->visible());
    auto& label = *hud->Points->txt_points;
    // The label has settled at full size here; the flight to the score shrinks it to nothing by
    // 1.25 s.
    h.seconds(0.75);
    EXPECT_FLOAT_EQ(label.y(), 90.0f);
    EXPECT_FLOAT_EQ(label.scale_x(), 1.0f);
    h.seconds(0.5);  // 1.25 s: the flight into the score has ended
    EXPECT_FALSE(hud->Points->visible());
    EXPECT_FLOAT_EQ(label.x(), W - 40.0f);
    EXPECT_FLOAT_EQ(label.y(), 220.0f);
    EXPECT_FLOAT_EQ(label.scale_x(), 0.0f);
    EXPECT_EQ(test_support::written(h.datos(), hud_single_keys::achv_samecolor).as_int(), 0);
}

TEST_F(level_hud, ASameColourWordAddsTwentyFiveAfterTheMultiplierAndHidesTheRowForItsBanner) {
    h.datos().set(hud_alert_keys::rowns, 2);
    h.datos().set(hud_alert_keys::multiplier, 3);
    accept(10, {0xE84C3D, 0xE84C3D, 0xE84C3D});
    // The bonus is added after multiplying: 10 * 3 + 25 = 55, where multiplying it too would give
    // (10 + 25) * 3 = 105.
    EXPECT_EQ(h.datos().get_int(manager_levels_keys::level_score), 10 * 3 + 25);
    EXPECT_EQ(hud->txt_points->txt_campo->text(), "Score: 55");
    EXPECT_EQ(h.datos().get_int(hud_single_keys::achv_samecolor), 1);
    EXPECT_FALSE(hud->Points->visible());
    EXPECT_FALSE(hud->Aros_resp->visible());
    EXPECT_TRUE(hud->Hidden->txt_hiden_1_a->visible());
    EXPECT_EQ(count_heard("SOUNDS_ACTIONS:set_sound:sfxWODAppear"), 1);

    // The two waits bracket the banner's end: the row is still hidden at 2.1 s and back by 2.25 s,
    // with show_aros sent exactly once.
    h.seconds(2.1);
    EXPECT_FALSE(hud->Aros_resp->visible());
    EXPECT_EQ(level_ends_heard("show_aros"), 0);
    h.seconds(0.15);  // 2.25 s
    EXPECT_TRUE(hud->Aros_resp->visible());
    EXPECT_FALSE(hud->Hidden->visible());
    EXPECT_EQ(level_ends_heard("show_aros"), 1);
    EXPECT_EQ(count_heard("SOUNDS_ACTIONS:set_sound:sfxWODDisappear"), 1);
    EXPECT_FLOAT_EQ(hud->Hidden->txt_hiden_1_b->x(), W - 40.0f);
}

TEST_F(level_hud, GivenLettersColoursCountInTheSameColourCheck) {
    // With the third colour left out of the check this would be a same-colour word worth 5 + 25 =
    // 30, and the banner would hide the row.
    accept(5, {0xE84C3D, 0xE84C3D, 0x2FCC71});  // the last colour is a given letter's
    EXPECT_EQ(h.datos().get_int(manager_levels_keys::level_score), 5);
    EXPECT_TRUE(hud->Aros_resp->visible());
}

TEST_F(level_hud, TheGoalLabelTurnsYellowWithItsPopAtTheGoal) {
    accept(3, {1, 2, 3});
    accept(3, {1, 2, 3});
    EXPECT_EQ(hud->txt_goal->txt_campo->color(), 0xFFFFFFu);
    EXPECT_FLOAT_EQ(hud->txt_goal->scale_x(), 1.0f);
    accept(3, {1, 2, 3});
    EXPECT_EQ(hud->txt_goal->txt_campo->text(), "Goal: 3/3");
    EXPECT_EQ(hud->txt_goal->txt_campo->color(), 0xFFF000u);
    // The pop grows from nothing, so right after the third word the label has the new text and
    // colour but scale 0.
    EXPECT_FLOAT_EQ(hud->txt_goal->scale_x(), 0.0f);
    h.seconds(0.85);
    EXPECT_FLOAT_EQ(hud->txt_goal->scale_x(), 1.0f);
    hud->init();  // the next level starts white again
    EXPECT_EQ(hud->txt_goal->txt_campo->color(), 0xFFFFFFu);
}

TEST_F(level_hud, TheTimedModeEndsAtTheLevelsTimeExtendedExactlyByAPause) {
    h.datos().set(zamp_home_keys::single_game_mode, "TIMED");
    hud->init_time();
    EXPECT_EQ(bar->inits, 1);
    h.seconds(30);
    // The band moves evenly from -W to 0 over the level's 60 s, so half the time puts it at -W /
    // 2.
    EXPECT_NEAR(hud->franja_timer->x(), -W / 2.0f, 1.0f);
    h.rt.tweens().pause_all();
    h.seconds(10);
    h.rt.tweens().resume_all();
    // The 10 paused seconds do not count: 30 + 29.9 = 59.9 s of play is just short of the limit,
    // and the next 0.15 s crosses it.
    h.seconds(29.9);
    EXPECT_EQ(level_ends_heard("fin_time"), 0);
    EXPECT_FALSE(h.datos().has(zamp_game_single_keys::type_end_game));
    h.seconds(0.15);
    EXPECT_EQ(level_ends_heard("fin_time"), 1);
    EXPECT_EQ(h.datos().get_text(zamp_game_single_keys::type_end_game), "TIME");
    EXPECT_FLOAT_EQ(hud->franja_timer->x(), 0.0f);
}

TEST_F(level_hud, TheRelaxedModeHasNoClock) {
    hud->init_time();
    // Twice the level's 60 s, so a clock started by mistake would have run out.
    h.seconds(120);
    EXPECT_EQ(level_ends_heard("fin_time"), 0);
    EXPECT_FLOAT_EQ(hud->franja_timer->x(), -static_cast<float>(W));
}

TEST_F(level_hud, AGoalBeforeTheTimeCancelsTheTimeOut) {
    h.datos().set(zamp_home_keys::single_game_mode, "TIMED");
    hud->init_time();
    h.seconds(20);
    hud->game_over();
    EXPECT_FLOAT_EQ(hud->franja_timer->x(), -static_cast<float>(W));
    EXPECT_EQ(bar->helps_off, 1);
    // Reaches 80 s since init_time, well past the limit. The one set_achieves comes from
    // game_over's own chain.
    h.seconds(60);
    EXPECT_EQ(level_ends_heard("fin_time"), 0);
    EXPECT_EQ(level_ends_heard("set_achieves"), 1);
}

TEST_F(level_hud, WhileUnratedEveryFifthLevelEndBringsTheRatingPrompt) {
    for (int end = 1; end <= 11; ++end) {
        bus.clear();
        hud->game_over();
        h.seconds(0.95);
        EXPECT_TRUE(heard().empty()) << end;
        h.seconds(0.1);
        const bool prompt = end == 5 || end == 10;
        EXPECT_EQ(heard(),
                  std::vector<std::string>{prompt ? "CHANGE_SCREEN:init_game_rate" : "CHANGE_SCREEN:set_achieves"})
            << end;
    }
    // The count starts over at each prompt, so after those at ends 5 and 10 the eleventh end
    // leaves it at 1.
    EXPECT_EQ(h.datos().get_int(hud_single_keys::count_to_rate), 1);

    // Once rated, the count runs on without prompting or starting over: 1 + 6 = 7, passing 5 on
    // the way.
    h.datos().set(mc_ratebox_keys::player_rate_game, true);
    for (int end = 1; end <= 6; ++end) {
        hud->game_over();
        h.seconds(1.1);
    }
    EXPECT_EQ(level_ends_heard("init_game_rate"), 0);
    EXPECT_EQ(h.datos().get_int(hud_single_keys::count_to_rate), 7);
}

TEST_F(level_hud, APauseInTheSecondAfterTheEndHoldsTheLevelEndChain) {
    hud->game_over();
    h.seconds(0.5);
    h.rt.tweens().pause_all();
    h.seconds(5);
    EXPECT_EQ(level_ends_heard("set_achieves"), 0);
    h.rt.tweens().resume_all();
    // Only unpaused time counts: 0.5 + 0.45 = 0.95 s is too early, and 0.1 s more completes the
    // second.
    h.seconds(0.45);
    EXPECT_EQ(level_ends_heard("set_achieves"), 0);
    h.seconds(0.1);
    EXPECT_EQ(level_ends_heard("set_achieves"), 1);
}

TEST_F(level_hud, TheWordOfTheDayPaysOnceAndThenGatesTheSameColourCounter) {
    auto& d = h.datos();
    d.set(engine::key(hud_single_keys::the_word_day_letters_, 4), "CARE");
    d.set(manager_levels_keys::input_word, "CARE");
    accept(6, {1, 1, 1});
    EXPECT_EQ(d.get_int(hud_single_keys::achv_samecolor), 1);  // counted before the award
    EXPECT_TRUE(d.get_bool(hud_single_keys::word_day_played));
    EXPECT_TRUE(d.get_bool(manager_achieves_keys::achieve_get_20));
    // Asserted rather than expected, because with no such event the loop below would check no
    // amount and still pass.
    ASSERT_EQ(count_heard("CHANGE_SCREEN:gana_coins"), 1);
    for (auto& e : bus.events) {
        if (e.id_text() == "gana_coins") {
            EXPECT_EQ(e.param(manager_coins_fields::gana).as_int(), 100);
        }
    }
    EXPECT_EQ(count_heard("FLURRY:set_flurry"), 1);

    // The same word again: word_day_played is now true, so there is no second award and the
    // counter stays at 1, while the score still gains 6 + 25.
    accept(6, {1, 1, 1});
    EXPECT_EQ(d.get_int(hud_single_keys::achv_samecolor), 1);
    EXPECT_EQ(count_heard("CHANGE_SCREEN:gana_coins"), 1);
    EXPECT_EQ(d.get_int(manager_levels_keys::level_score), 6 + 25 + 6 + 25);  // the bonus itself is not gated
}

TEST_F(level_hud, WithoutAWordOfTheDayNothingIsAwarded) {
    h.datos().set(manager_levels_keys::input_word, "");
    accept(4, {1, 2, 3});
    // The flag must stay false, since once true it stops the same-colour counter.
    EXPECT_FALSE(test_support::written(h.datos(), hud_single_keys::word_day_played).as_bool());
    EXPECT_EQ(count_heard("CHANGE_SCREEN:gana_coins"), 0);
}

TEST_F(level_hud, ThePauseButtonSendsPauseGame) {
    // The button's origin in stage coordinates, so the tap goes through hit-testing at the place
    // where the button is really drawn.
    auto p = hud->bot_pausa->local_to_global(0, 0);
    EXPECT_FLOAT_EQ(p.x, W / 2.0f + 240);
    EXPECT_FLOAT_EQ(p.y, H - 70.0f);
    h.tap(p.x, p.y);
    EXPECT_EQ(heard(), (std::vector<std::string>{"SOUNDS_ACTIONS:click", "CHANGE_SCREEN:pause_game"}));
}

TEST_F(level_hud, ShowArosShowsTheRowWhateverTheBoard) {
    // Hidden by hand so that only the command can bring the row back.
    hud->Aros_resp->set_visible(false);
    h.datos().set(manager_levels_keys::board_type_game, "MULTIPLAYER");
    EventCentral::getInstance().send(ProjectEvent::CHANGE_SCREEN, hud_single_ids::show_aros);
    EXPECT_TRUE(hud->Aros_resp->visible());
}
