// The achievements screen: its rows and count, old trophies shown still, and the pop-and-pulse
// only for a trophy earned during this run.
#include "screens/zamp_achieve.hpp"

#include <gtest/gtest.h>

#include "Main_ids.hpp"
#include "conect/mc_flurry_ids.hpp"
#include "engine/bag.hpp"
#include "managers/manager_achieves.hpp"
#include "managers/manager_achieves_ids.hpp"
#include "screens/zamp_achieve_ids.hpp"
#include "support/level_end.hpp"

using test_support::harness;

namespace {

struct achieve_screen : ::testing::Test {
    harness h;
    test_support::level_end_assets assets;
    std::shared_ptr<zamp_achieve> screen;
    std::vector<std::string> heard;

    void SetUp() override {
        auto& d = h.datos();
        d.set(Main_keys::screenWidth, 720);
        d.set(Main_keys::screenHeight, 1280);
        for (int n = 1; n <= 30; ++n) d.set(engine::key(manager_achieves_keys::achieve_get_, n), false);
        d.set(manager_achieves_keys::player_new_achv, false);
        // Earned in earlier runs, as the store loads them before the screen is built.
        for (int n : {2, 15, 25}) d.set(engine::key(manager_achieves_keys::achieve_get_, n), true);
        manager_achieves::set_achieve_txt();
        screen = engine::make<zamp_achieve>();
        h.stage().add_child(screen);
        screen->set_visible(false);
        for (const char* ch : {ProjectEvent::SOUNDS_ACTIONS, ProjectEvent::FLURRY})
            EventCentral::getInstance().addEventListener(ch, [this](const ProjectEvent& e) {
                heard.push_back(e.id_text() == "set_flurry" ? e.param(mc_flurry_fields::user_info).as_text()
                                                            : e.id_text());
            });
    }
    void open() {
        screen->set_visible(true);
        screen->init();
    }
    mc_item_achieve& row(int n) { return *screen->menu->items[static_cast<std::size_t>(n - 1)]; }
};

}  // namespace

TEST_F(achieve_screen, ListsNineteenRowsAndCountsTheEarnedOnesAmongThem) {
    open();
    EXPECT_EQ(screen->menu->items.size(), 19u);
    EXPECT_EQ(row(1).txt_name->txt_campo->text(), "SPELLING BEE");
    EXPECT_EQ(row(19).txt_info->txt_campo->text(), "Spell 5 words with the same colour letters");
    for (int n = 1; n <= 19; ++n) EXPECT_FLOAT_EQ(row(n).y(), 100 + 160 * (n - 1)) << n;
    EXPECT_EQ(screen->txt_total->txt_campo->text(), "2/19");  // 25 is not listed
    EXPECT_EQ(h.datos().get_int(zamp_achieve_keys::total_achievements), 2);
    EXPECT_EQ(heard, (std::vector<std::string>{"intro", "SHOW_ACHIEVEMENTS"}));
    EXPECT_TRUE(h.datos().get_bool(zamp_achieve_keys::achievements_on));
}

TEST_F(achieve_screen, SlidesUpThenPopsItsCloseButtonAndSlidesDownWhenClosed) {
    open();
    EXPECT_FLOAT_EQ(screen->y(), 1280);
    EXPECT_FALSE(screen->bot_close->visible());
    h.seconds(0.6);
    EXPECT_FLOAT_EQ(screen->y(), 0);
    EXPECT_TRUE(screen->bot_close->visible());
    h.seconds(0.6);
    EXPECT_FLOAT_EQ(screen->bot_close->scale_x(), 1);
    screen->close_achieve();
    EXPECT_FALSE(test_support::written(h.datos(), zamp_achieve_keys::achievements_on).as_bool());
    EXPECT_FALSE(screen->bot_close->visible());
    h.seconds(0.6);
    EXPECT_FALSE(screen->visible());
    screen->close_achieve();  // harmless on a hidden screen
    h.seconds(0.6);
    EXPECT_FALSE(screen->visible());
}

TEST_F(achieve_screen, OnlyTrophiesEarnedInThisRunPopAndPulseOnce) {
    // A level-end check earns 7 during the run; 14 is set outside the check.
    h.datos().set(engine::key(manager_achieves_keys::achieve_get_, 7), true);
    h.datos().set(engine::key(manager_achieves_keys::achieve_get_, 14), true);
    h.datos().set(manager_achieves_keys::player_new_achv, true);
    open();
    EXPECT_FALSE(test_support::written(h.datos(), manager_achieves_keys::player_new_achv).as_bool());
    for (int n = 1; n <= 19; ++n) EXPECT_EQ(row(n).trophy->visible(), n == 2 || n == 7 || n == 14 || n == 15) << n;
    EXPECT_FLOAT_EQ(row(2).trophy->scale_x(), 1);  // an old trophy never pops
    EXPECT_FLOAT_EQ(row(15).trophy->scale_x(), 1);
    EXPECT_FLOAT_EQ(row(7).trophy->scale_x(), 0);   // earned this run: pops
    EXPECT_FLOAT_EQ(row(14).trophy->scale_x(), 0);  // set outside the check: pops with them
    h.seconds(0.6);
    EXPECT_FLOAT_EQ(row(7).trophy->scale_x(), 1);
    h.seconds(0.3);
    EXPECT_FLOAT_EQ(row(7).trophy->scale_x(), 0.5f);  // the pulse goes on while the screen is open
    h.seconds(0.8);
    EXPECT_FLOAT_EQ(row(7).trophy->scale_x(), 1);

    screen->close_achieve();
    h.seconds(1.2);  // the step under way ends, then no more
    const float rest = row(7).trophy->scale_x();
    h.seconds(2.0);
    EXPECT_FLOAT_EQ(row(7).trophy->scale_x(), rest);

    // The next opening shows it still.
    h.datos().set(manager_achieves_keys::player_new_achv, true);  // something else earned meanwhile
    open();
    EXPECT_TRUE(row(7).trophy->visible());
    EXPECT_FLOAT_EQ(row(7).trophy->scale_x(), 1);
    EXPECT_EQ(screen->txt_total->txt_campo->text(), "4/19");
}

TEST_F(achieve_screen, AfterARestartEarnedTrophiesShowWithoutAnimation) {
    h.datos().set(manager_achieves_keys::player_new_achv, true);
    open();
    EXPECT_FLOAT_EQ(row(2).trophy->scale_x(), 1);
    EXPECT_FALSE(h.rt.tweens().is_tweening(row(2).trophy.get()));
}
