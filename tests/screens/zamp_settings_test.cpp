// The settings panel: its slide, the close button's pop-in, the sound switch and the rate link.
#include "screens/zamp_settings.hpp"

#include <gtest/gtest.h>

#include "Main_ids.hpp"
#include "conect/mc_flurry_ids.hpp"
#include "managers/manager_sound_ids.hpp"
#include "support/built_textures.hpp"
#include "support/harness.hpp"

namespace {

using strings = std::vector<std::string>;

// Puts a settings panel alone on a test stage and steps time through its slide, its close button's
// pop-in and its two-way sound switch. The panel starts hidden, so each test makes it visible and
// then calls init(), which starts the slide. Taps are checked by the events they send and by the
// sound key in h.datos(), and closing is started by calling close_settings() directly.
struct settings : ::testing::Test {
    test_support::harness h;
    std::shared_ptr<zamp_settings> panel;
    void SetUp() override {
        test_support::install_built_textures();
        h.datos().set(Main_keys::screenWidth, 654);
        h.datos().set(Main_keys::screenHeight, 1163);
        h.datos().set(manager_sound_keys::sonido, true);
        panel = engine::make<zamp_settings>();
        h.stage().add_child(panel);
        panel->set_visible(false);
    }
};

TEST_F(settings, SlidesUpThenPopsTheCloseButtonAndSlidesDownToHide) {
    test_support::recorder rec({ProjectEvent::SOUNDS_ACTIONS});
    panel->set_visible(true);
    panel->init();
    EXPECT_EQ(rec.log, strings{"SOUNDS_ACTIONS:intro"});
    // The slide starts one full screen height down, just below the stage, and ends at 0.
    EXPECT_FLOAT_EQ(panel->y(), 1163);
    EXPECT_FALSE(panel->bot_close->visible());
    h.seconds(0.3);
    EXPECT_GT(panel->y(), 0);
    // More than four fifths of the way in 0.3 s, so the slide must start fast and slow down; an
    // even one lasting 0.65 s would still be near 626.
    EXPECT_LT(panel->y(), 200);
    h.seconds(0.35);
    EXPECT_FLOAT_EQ(panel->y(), 0);
    EXPECT_TRUE(panel->bot_close->visible());
    EXPECT_NE(panel->bot_close->scale_x(), 1);  // mid elastic pop
    h.seconds(0.6);
    EXPECT_FLOAT_EQ(panel->bot_close->scale_x(), 1);

    test_support::recorder links({ProjectEvent::CHANGE_SCREEN});
    h.tap(*panel->bot_close);
    ASSERT_EQ(links.log, strings{"CHANGE_SCREEN:close_settings"});
    panel->close_settings();
    // The button goes at once, while the panel stays visible until its slide down is over.
    EXPECT_FALSE(panel->bot_close->visible());
    EXPECT_TRUE(panel->visible());
    h.seconds(0.65);
    EXPECT_FLOAT_EQ(panel->y(), 1163);
    EXPECT_FALSE(panel->visible());
}

TEST_F(settings, ClosingDuringTheSlideInNeverPopsTheCloseButton) {
    panel->set_visible(true);
    panel->init();
    h.seconds(0.2);
    // At 0.2 s the slide is still running and the pop-in is yet to come, so closing has to cancel
    // it.
    panel->close_settings();
    // Long enough for both the slide and the pop-in, so a pop that was left pending would show.
    h.seconds(1.5);
    EXPECT_FALSE(panel->visible());
    EXPECT_FALSE(panel->bot_close->visible());
}

TEST_F(settings, SoundSwitchFlipsAndRateLinkLeavesThePanelOpen) {
    panel->set_visible(true);
    panel->init();
    h.seconds(1.3);
    auto& sw = *panel->sound_switch;
    EXPECT_TRUE(sw.boton_on()->visible());
    EXPECT_FALSE(sw.boton_off()->visible());
    test_support::recorder rec({ProjectEvent::CHANGE_SCREEN, ProjectEvent::FLURRY, ProjectEvent::SHARED_EVENT});
    h.tap(*sw.boton_on());
    // The fallback is true, so a missing key fails here; the switch must really have written
    // false.
    EXPECT_FALSE(h.datos().get_bool(manager_sound_keys::sonido, true));
    EXPECT_TRUE(sw.boton_off()->visible());
    // The switch shows one button at a time, so turning the sound back on means tapping the other
    // one.
    h.tap(*sw.boton_off());
    EXPECT_TRUE(h.datos().get_bool(manager_sound_keys::sonido));
    strings logged;
    for (auto& e : rec.events)
        if (e.type() == ProjectEvent::FLURRY) logged.push_back(e.param(mc_flurry_fields::user_info).as_text());
    EXPECT_EQ(logged, (strings{"SOUND_OFF", "SOUND_ON"}));

    rec.clear();
    h.tap(*panel->bot_rate);
    EXPECT_EQ(rec.log, strings{"CHANGE_SCREEN:rate_app_game"});
    // Longer than the slide down takes, so a close started by the rate link would be seen.
    h.seconds(1);
    EXPECT_TRUE(panel->visible());
    EXPECT_FLOAT_EQ(panel->y(), 0);
    rec.clear();
    h.tap(*panel->bot_help);
    EXPECT_EQ(rec.log, strings{"CHANGE_SCREEN:open_tutorial"});
}

}  // namespace
