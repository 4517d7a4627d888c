// The unlock offer, the locked-level notice, the paths offer and the end-of-path panel with its box.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "Main_ids.hpp"
#include "display/alertas/alert_game_blocked.hpp"
#include "display/alertas/alert_game_end_path.hpp"
#include "display/alertas/alert_game_shop_paths.hpp"
#include "display/alertas/alert_game_unlocked.hpp"
#include "display/alertas/mc_endbox_ids.hpp"
#include "managers/manager_coins_ids.hpp"
#include "screens/zamp_home_ids.hpp"
#include "support/built_textures.hpp"
#include "support/harness.hpp"

namespace {

using strings = std::vector<std::string>;

// Gives each test a stage and a recorder of what is sent on CHANGE_SCREEN. h comes before rec,
// since members are built in the order declared and destroyed in reverse, so the harness outlives
// the recorder.
struct panels : ::testing::Test {
    test_support::harness h;
    test_support::recorder rec{{ProjectEvent::CHANGE_SCREEN}};
    void SetUp() override {
        test_support::install_built_textures();
        // These sizes go in before a panel is made: the unlock offer already stands at their
        // halves, 654 / 2 = 327 and 1163 / 2 = 581.5, before its init is called.
        h.datos().set(Main_keys::screenWidth, 654);
        h.datos().set(Main_keys::screenHeight, 1163);
    }
    template <class T>
    std::shared_ptr<T> add() {
        // init is left to the test, which can then set flags first or look at the panel as it was
        // built.
        auto p = engine::make<T>();
        h.stage().add_child(p);
        return p;
    }
    // The link ids of a panel's visible buttons, as taps send them.
    strings tap_all(const std::vector<std::shared_ptr<mc_boton>>& buttons) {
        // Earlier events, such as the one a panel's init sends, are dropped, so the result holds
        // just what these taps sent.
        rec.clear();
        for (auto& b : buttons)
            if (b->visible()) h.tap(*b);
        return rec.log;
    }
};

TEST_F(panels, UnlockOfferShowsOnePriceAndItsLineByItemType) {
    auto p = add<alert_game_unlocked>();
    EXPECT_FLOAT_EQ(p->x(), 327);
    EXPECT_FLOAT_EQ(p->y(), 581.5f);
    EXPECT_EQ(p->title->txt_campo->text(), "Locked!");
    EXPECT_EQ(p->body->txt_campo->text(), "");
    struct row {
        const char* type;
        // A pointer to member lets the table name a button without a panel at hand; (*p).*r.button
        // later picks it from p.
        std::shared_ptr<mc_boton> alert_game_unlocked::*button;
        const char* body;
        const char* link;
    };
    const row rows[] = {
        {"TIMEMODE", &alert_game_unlocked::bot_time, "Unlock Time Mode:", "check_coins_unlock_timemode"},
        {"SCRAMBLE", &alert_game_unlocked::bot_path_2, "Unlock Path:", "check_coins_unlock_path_2"},
        {"WRAPUP", &alert_game_unlocked::bot_path_3, "Unlock Path:", "check_coins_unlock_path_3"},
        {"THEME", &alert_game_unlocked::bot_path_4, "Unlock Path:", "check_coins_unlock_path_4"},
    };
    for (const auto& r : rows) {
        // The type must be stored before init, which chooses the body text and the button from it.
        // One panel serves the four rows, so init must also hide the button of the row before.
        h.datos().set(zamp_home_keys::unlock_item_type, r.type);
        p->init();
        EXPECT_EQ(p->body->txt_campo->text(), r.body) << r.type;
        int shown = 0;
        // visible() adds 0 or 1. A sum of 1, with the row's own button visible, rules out a
        // leftover from an earlier row.
        for (auto& b : {p->bot_time, p->bot_path_2, p->bot_path_3, p->bot_path_4}) shown += b->visible();
        EXPECT_EQ(shown, 1) << r.type;
        EXPECT_TRUE(((*p).*r.button)->visible()) << r.type;
        EXPECT_EQ(tap_all({p->bot_time, p->bot_path_2, p->bot_path_3, p->bot_path_4, p->bot_close}),
                  (strings{std::string("CHANGE_SCREEN:") + r.link, "CHANGE_SCREEN:close_alerts"}))
            << r.type;
    }
    EXPECT_EQ(p->bot_path_3->Imagen->Imagen->get_texture()->name, "bot_1500");
}

TEST_F(panels, BlockedNoticeAndPathsOfferHaveFixedContents) {
    auto blocked = add<alert_game_blocked>();
    blocked->init();
    EXPECT_EQ(blocked->body->txt_campo->text(), "Complete the\nprevious level.");
    EXPECT_EQ(tap_all({blocked->bot_close}), strings{"CHANGE_SCREEN:close_alerts"});

    auto shop = add<alert_game_shop_paths>();
    shop->init();
    // All three offers, open paths or not: the coin manager decides what a buy does.
    h.datos().set(manager_coins_keys::path_locked_2, false);
    EXPECT_EQ(tap_all({shop->bot_path_2, shop->bot_path_3, shop->bot_path_4, shop->bot_close}),
              (strings{"CHANGE_SCREEN:check_coins_unlock_path_2", "CHANGE_SCREEN:check_coins_unlock_path_3",
                       "CHANGE_SCREEN:check_coins_unlock_path_4", "CHANGE_SCREEN:close_alerts"}));
}

TEST_F(panels, EndOfPathBoxSwingsFromTenRadiansHeldWithinOneTurn) {
    auto p = add<alert_game_end_path>();
    p->endbox->set_visible(false);
    p->init();
    // ASSERT rather than EXPECT, because the next line reads events[0], which must exist.
    ASSERT_EQ(rec.log, strings{"CHANGE_SCREEN:show_endpath_box"});
    EXPECT_EQ(rec.events[0].param(mc_endbox_fields::value).as_int(), 0);
    auto& box = *p->endbox;
    EXPECT_TRUE(box.visible());
    // The start angle of 10 radians is held less two full turns: 10 - 12.566 = -2.566.
    EXPECT_NEAR(box.rotation(), 10 - 4 * std::numbers::pi, 1e-4);
    EXPECT_FLOAT_EQ(box.alpha(), 0);
    h.seconds(0.5);
    EXPECT_FLOAT_EQ(box.alpha(), 1);
    h.seconds(2.1);
    EXPECT_NEAR(box.rotation(), 0, 1e-4);
    // A second opening mid-swing restarts it from the start.
    p->init();
    // After one frame the box is still near -2.566 and almost clear. Without a restart it would
    // stay at rotation 0 and alpha 1.
    h.frames(1);
    EXPECT_LT(box.rotation(), -2.4);
    EXPECT_LT(box.alpha(), 0.2f);
}

TEST_F(panels, EndOfPathButtonsLeadToThePathsOfferOrBackToTheMap) {
    auto p = add<alert_game_end_path>();
    p->init();
    // Longer than the 2.6 seconds after which the swing is known to be at rest, so the taps meet
    // the buttons in their final places.
    h.seconds(3);
    EXPECT_EQ(tap_all({p->endbox->bot_end_sure, p->endbox->end_bot_may, p->bot_close}),
              (strings{"CHANGE_SCREEN:open_shop_paths", "CHANGE_SCREEN:open_levels", "CHANGE_SCREEN:open_levels"}));
}

TEST_F(panels, TheBoxHearsItsIdWhileItsPanelIsHidden) {
    auto p = add<alert_game_end_path>();
    p->set_visible(false);
    p->endbox->set_visible(false);
    // The event is sent directly, without the panel's init, so the box must be listening by
    // itself, and a hidden parent must not stop it.
    EventCentral::getInstance().send(ProjectEvent::CHANGE_SCREEN, mc_endbox_ids::show_endpath_box,
                                     {{mc_endbox_fields::value, 0}});
    EXPECT_TRUE(p->endbox->visible());
    EXPECT_TRUE(h.rt.tweens().is_tweening(p->endbox.get()));
}

}  // namespace
