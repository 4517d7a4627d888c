/*
 * Drives buttons, the sound switch, the coin bar, the spinner, pictures and rectangles in an
 * engine runtime that is stepped by hand. Touches are queued and take effect at the next step; the
 * widgets answer with events, which the fixture's listeners write to one list, so a test can
 * compare both what was sent and in what order. Flags and balances travel through
 * GlobalObjects::datos and must be stored before the call or event that makes a widget read them.
 * That store and EventCentral are shared by the whole process, so the fixture empties them before
 * and after each test.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Main_ids.hpp"
#include "conect/mc_flurry_ids.hpp"
#include "display/botones/mc_boton.hpp"
#include "display/botones/mc_boton_sound.hpp"
#include "display/botones/mc_boton_sound_ids.hpp"
#include "display/elements/mc_lives_coins.hpp"
#include "display/elements/mc_lives_coins_ids.hpp"
#include "display/elements/mc_loader.hpp"
#include "display/mc_image.hpp"
#include "display/mc_rectangle.hpp"
#include "engine/runtime.hpp"
#include "events/EventCentral.hpp"
#include "events/GlobalObjects.hpp"
#include "managers/manager_coins_ids.hpp"
#include "managers/manager_lives_ids.hpp"
#include "managers/manager_sound_ids.hpp"
#include "managers/manager_vars_ids.hpp"
#include "support/fake_assets.hpp"
#include "support/harness.hpp"

using namespace engine;

namespace {

struct widgets : ::testing::Test {
    // Declared before rt, whose initialiser uses it: members are built in the order they are
    // declared.
    std::shared_ptr<manual_wall_clock> clock = std::make_shared<manual_wall_clock>(1'000'000);
    runtime rt{720, 1280, clock};
    std::vector<std::string> heard;  // "channel:id" in the order sent

    void SetUp() override {
        EventCentral::getInstance().reset();
        GlobalObjects::datos.clear();
        GlobalObjects::datos.set(Main_keys::screenWidth, 654);
        GlobalObjects::datos.set(Main_keys::screenHeight, 1163);
        // Must come before a widget is made, since a picture looks up its texture while it is
        // being built.
        test_support::install_fake_assets();
        // LIVES_EVENT is not among these channels, so the coin bar's events do not appear in
        // heard.
        for (const char* ch : {ProjectEvent::SOUNDS_ACTIONS, ProjectEvent::CHANGE_SCREEN, ProjectEvent::FLURRY,
                               ProjectEvent::SHARED_EVENT}) {
            // Cuts the common prefix, so "ProjectEvent.FLURRY" is logged as "FLURRY". The lambda
            // copies the name because this string ends with the loop pass.
            std::string name = std::string(ch).substr(std::string("ProjectEvent.").size());
            EventCentral::getInstance().addEventListener(ch, [this, name](const ProjectEvent& e) {
                std::string entry = name + ":" + e.id_text();
                // The sound switch's report becomes "FLURRY:set_flurry:SOUND_OFF"; events without
                // this field keep the two-part form.
                if (e.params().count("user_info")) entry += ":" + e.param(mc_flurry_fields::user_info).as_text();
                heard.push_back(entry);
            });
        }
    }
    void TearDown() override {
        // The listeners hold this fixture's address, so they have to go before the fixture does.
        EventCentral::getInstance().reset();
        GlobalObjects::datos.clear();
        engine::runtime::set_assets(nullptr);
    }
    void touch(touch_phase p, float x, float y) {
        // Queuing alone changes nothing; the step delivers the touch. Each phase thus gets a frame
        // of its own, and its events are in heard when touch returns.
        rt.queue_touch(0, p, x, y);
        rt.step();
    }
    void tap(float x, float y) {
        touch(touch_phase::began, x, y);
        touch(touch_phase::ended, x, y);
    }
};

}  // namespace

TEST_F(widgets, AButtonFiresWhenATouchThatBeganOnItIsLiftedOnItOrWithinTheSlop) {
    auto b = make<mc_boton>(200.0f, 300.0f, "bot_sound_1", "open_levels");
    rt.stage().add_child(b);
    const rect r = b->bounds_in(&rt.stage());
    const float right = r.x + r.width, mid_y = r.y + r.height / 2;
    struct lift {
        const char* where;
        float x, y;
        bool fires;
    };
    // The slop is tested one unit to either side of its limit, at mid height so that only the
    // horizontal distance counts. The rows share the same path before the lift, so the place of
    // the lift alone decides.
    for (const lift& l : {lift{"on the button", 205, 305, true},
                          lift{"just past its edge, within the slop", right + tap_slop - 1, mid_y, true},
                          lift{"beyond the slop", right + tap_slop + 1, mid_y, false},
                          lift{"far outside, after a swipe", 600, 1000, false}}) {
        heard.clear();
        touch(touch_phase::began, 210, 310);
        // The finger leaves the button and rests far away for half a second at 60 steps a second.
        // Neither leaving nor holding may fire, and leaving must not spoil a later lift on the
        // button.
        touch(touch_phase::moved, 500, 900);
        for (int i = 0; i < 30; ++i) rt.step();  // held still
        EXPECT_TRUE(heard.empty()) << l.where;
        touch(touch_phase::moved, l.x, l.y);
        touch(touch_phase::ended, l.x, l.y);
        const std::vector<std::string> fired{"SOUNDS_ACTIONS:click", "CHANGE_SCREEN:open_levels"};
        EXPECT_EQ(heard, l.fires ? fired : std::vector<std::string>{}) << l.where;
    }

    heard.clear();
    touch(touch_phase::began, 20, 20);  // began beside the button, lifted on it
    touch(touch_phase::ended, 200, 300);
    EXPECT_TRUE(heard.empty());

    // Held on the button while the loop stops: the touch is cancelled, which is no press.
    touch(touch_phase::began, 200, 300);
    // Stopping the loop drops the touch in progress, so the lift sent after the restart has no
    // beginning to belong to, although it lands on the button.
    rt.stop();
    rt.start();
    touch(touch_phase::ended, 200, 300);
    rt.step();
    EXPECT_TRUE(heard.empty());
}

TEST_F(widgets, TheClickIsHeardBeforeTheLinkGoesOutAndAnEmptyLinkIsSentToo) {
    std::vector<std::string> order;
    EventCentral::getInstance().addEventListener(ProjectEvent::SOUNDS_ACTIONS,
                                                 [&](const ProjectEvent&) { order.push_back("click done"); });
    EventCentral::getInstance().addEventListener(
        ProjectEvent::CHANGE_SCREEN, [&](const ProjectEvent& e) { order.push_back("link '" + e.id_text() + "'"); });
    auto b = make<mc_boton>(100.0f, 100.0f, "bot_sound_1", "");
    rt.stage().add_child(b);
    tap(100, 100);
    // "click done" comes first because the click's listeners have finished before the button sends
    // its link.
    EXPECT_EQ(order, (std::vector<std::string>{"click done", "link ''"}));
    // With an empty link the id is empty too, so nothing follows the colon.
    EXPECT_EQ(heard, (std::vector<std::string>{"SOUNDS_ACTIONS:click", "CHANGE_SCREEN:"}));
}

TEST_F(widgets, AHiddenOrUntouchableButtonSendsNothingAndTouchesPassLabelsAndStopAtPictures) {
    auto under = make<mc_boton>(100.0f, 100.0f, "bot_sound_1", "under");
    rt.stage().add_child(under);
    // Both buttons stand at the same point, and the one added later lies on top. While it is
    // hidden the tap falls through to the first.
    auto b = make<mc_boton>(100.0f, 100.0f, "bot_sound_2", "over");
    rt.stage().add_child(b);
    b->set_visible(false);
    tap(100, 100);
    EXPECT_EQ(heard.back(), "CHANGE_SCREEN:under");
    b->set_visible(true);
    b->set_touchable(false);
    b->set_alpha(0.4f);
    tap(100, 100);
    EXPECT_EQ(heard.back(), "CHANGE_SCREEN:under");
    // A picture above takes the touch and keeps it from the button beneath.
    auto curtain = make<mc_image>(0.0f, 0.0f, "bot_sound_1", false);
    curtain->set_scale(4);
    rt.stage().add_child(curtain);
    heard.clear();
    tap(100, 100);
    EXPECT_TRUE(heard.empty());
}

TEST_F(widgets, TheSoundSwitchFlipsTheFlagShowsTheOtherPictureAndTellsEveryone) {
    GlobalObjects::datos.set(manager_sound_keys::sonido, true);
    auto sw = make<mc_boton_sound>(300, 400);
    rt.stage().add_child(sw);
    // Shows the picture that matches the stored flag, so the flag has to be set first.
    sw->init_sound();
    EXPECT_TRUE(sw->boton_on()->visible());
    EXPECT_FALSE(sw->boton_off()->visible());

    tap(300, 400);  // the on button is the one shown
    EXPECT_FALSE(test_support::written(GlobalObjects::datos, manager_sound_keys::sonido).as_bool());
    EXPECT_TRUE(sw->boton_off()->visible());
    EXPECT_FALSE(sw->boton_on()->visible());
    // The first two entries come from the tapped button. The switch hears that link on
    // CHANGE_SCREEN, flips the flag and sends the other three: music, report, then the request to
    // save.
    EXPECT_EQ(heard, (std::vector<std::string>{"SOUNDS_ACTIONS:click", "CHANGE_SCREEN:bot_sound_on",
                                               "SOUNDS_ACTIONS:music_off", "FLURRY:set_flurry:SOUND_OFF",
                                               "SHARED_EVENT:save_sound"}));
    heard.clear();
    // Same point as before, but the off button is now the visible one and takes the tap.
    tap(300, 400);
    EXPECT_TRUE(GlobalObjects::datos.get_bool(manager_sound_keys::sonido));
    EXPECT_TRUE(sw->boton_on()->visible());
    EXPECT_EQ(heard, (std::vector<std::string>{"SOUNDS_ACTIONS:click", "CHANGE_SCREEN:bot_sound_off",
                                               "SOUNDS_ACTIONS:music_menu", "FLURRY:set_flurry:SOUND_ON",
                                               "SHARED_EVENT:save_sound"}));
    // The flag decides, not the id: "bot_sound_on" while sound is on turns it off.
    heard.clear();
    EventCentral::getInstance().send(ProjectEvent::CHANGE_SCREEN, mc_boton_sound_ids::bot_sound_on);
    EXPECT_FALSE(test_support::written(GlobalObjects::datos, manager_sound_keys::sonido).as_bool());
    GlobalObjects::datos.set(manager_sound_keys::sonido, false);
    sw->init_sound();
    EXPECT_TRUE(sw->boton_off()->visible());
    EXPECT_FALSE(sw->boton_on()->visible());
}

TEST_F(widgets, TheCoinBarShowsZeroThenTheBalanceAndIgnoresOtherIds) {
    auto bar = make<mc_lives_coins>();
    auto hidden = make<mc_lives_coins>();
    rt.stage().add_child(bar);
    rt.stage().add_child(hidden);
    hidden->set_visible(false);
    EXPECT_EQ(bar->txt_coins->txt_campo->text(), "0");
    // The bar is laid out from the stored screen width, not the runtime's 720: 654 - 60 = 594.
    EXPECT_FLOAT_EQ(bar->txt_coins->x(), 654 - 60);
    EXPECT_EQ(bar->txt_coins->txt_campo->align(), h_align::right);

    GlobalObjects::datos.set(manager_coins_keys::coins, 1500);
    // These two ids share the channel with update_coins, so the bar has to check the id. The
    // balance is already 1500, yet the text must stay "0" until the right id comes.
    EventCentral::getInstance().send(ProjectEvent::LIVES_EVENT, manager_lives_ids::update_lives);
    EventCentral::getInstance().send(ProjectEvent::LIVES_EVENT, manager_lives_ids::remove_live);
    EXPECT_EQ(bar->txt_coins->txt_campo->text(), "0");
    EventCentral::getInstance().send(ProjectEvent::LIVES_EVENT, mc_lives_coins_ids::update_coins);
    EXPECT_EQ(bar->txt_coins->txt_campo->text(), "1500");
    // A hidden bar keeps listening, so its number is already right when it is shown again.
    EXPECT_EQ(hidden->txt_coins->txt_campo->text(), "1500");
    GlobalObjects::datos.set(manager_coins_keys::coins, 0);
    EventCentral::getInstance().send(ProjectEvent::LIVES_EVENT, mc_lives_coins_ids::update_coins);
    EXPECT_EQ(bar->txt_coins->txt_campo->text(), "0");
}

TEST_F(widgets, TheSpinnerKeepsOneChainOfLegsWhateverTheCalls) {
    auto spin = make<mc_loader>();
    spin->set_x(10);
    spin->set_y(500);
    rt.stage().add_child(spin);
    // The 10 set above does not last: on the stage the spinner is centred across the stored width,
    // 654 / 2 = 327.
    EXPECT_FLOAT_EQ(spin->x(), 654 / 2.0f);
    EXPECT_FALSE(spin->visible());
    auto pic = spin->picture();

    spin->init();
    spin->init();  // twice in a row
    EXPECT_TRUE(spin->visible());
    for (int i = 0; i < 60; ++i) rt.step();
    // One tween after two calls: the second init joins the running leg rather than starting
    // another.
    EXPECT_EQ(rt.tweens().count(), 1u);
    for (int i = 0; i < 60 * 9; ++i) rt.step();  // past the end of the first leg
    // The first leg has ended and its successor has taken its place, so the count is still one.
    EXPECT_EQ(rt.tweens().count(), 1u);

    // Hides the spinner at once but lets the running leg finish, which is why a later init must
    // look for a leg in progress.
    spin->loader_stop();
    EXPECT_FALSE(spin->visible());
    for (int i = 0; i < 60; ++i) rt.step();
    spin->init();  // within the running leg
    // 20 seconds pass the end of more than one leg, where a second chain begun by the late init
    // would show up as a second tween.
    for (int i = 0; i < 60 * 20; ++i) rt.step();
    EXPECT_EQ(rt.tweens().count(), 1u);

    spin->loader_stop();
    for (int i = 0; i < 60 * 9; ++i) rt.step();  // the last leg ends unseen, and no other starts
    EXPECT_EQ(rt.tweens().count(), 0u);
    EXPECT_FALSE(spin->busy());
}

TEST_F(widgets, TwoInitsTurnNoFasterThanOne) {
    auto once = make<mc_loader>();
    auto twice = make<mc_loader>();
    rt.stage().add_child(once);
    rt.stage().add_child(twice);
    once->init();
    twice->init();
    twice->init();
    for (int i = 0; i < 100; ++i) rt.step();
    // About 45 rad a second, linear, for both: a doubled chain would not turn faster, but fight.
    auto per_frame = [&](const std::shared_ptr<mc_loader>& l) {
        float before = l->picture()->rotation();
        rt.step();
        // An angle that passes pi wraps round. From 3.0 a turn of 0.75 ends at -2.533; the raw
        // difference is -5.533, and normalising brings it back to 0.75.
        return normalize_angle(static_cast<double>(l->picture()->rotation()) - before);
    };
    const float a = per_frame(once);
    EXPECT_NEAR(a, 45.0 / 60.0, 1e-3);
    EXPECT_NEAR(per_frame(twice), 45.0 / 60.0, 5e-3);
    EXPECT_EQ(rt.tweens().count(), 2u);  // one leg each
}

TEST_F(widgets, PicturesShareTheBallTextureAndTintAlone) {
    auto a = make<mc_image>(0.0f, 0.0f, "globos", true);
    auto b = make<mc_image>(0.0f, 0.0f, "globos", false);
    // Compares pointers: the picture uses the very texture kept in the store, not a copy.
    EXPECT_EQ(a->Imagen->get_texture(), GlobalObjects::datos.get(manager_vars_keys::texture_globos).as<texture>());
    EXPECT_EQ(a->Imagen->get_texture(), b->Imagen->get_texture());
    // Only the low 24 bits make the colour, so the leading 1 is dropped and 0xF3217A remains. The
    // second picture stays white, since the tint belongs to the picture and not to the shared
    // texture.
    a->Imagen->set_color(0x1F3217A);
    EXPECT_EQ(a->Imagen->color(), 0xF3217Au);
    EXPECT_EQ(b->Imagen->color(), 0xFFFFFFu);
    auto keep = a->Imagen->get_texture();
    // Destroying one picture must leave the shared texture in place for the other.
    a.reset();
    EXPECT_EQ(b->Imagen->get_texture(), keep);
    // Centred pictures turn about their centre; others about their top-left corner.
    auto c = make<mc_image>(100.0f, 100.0f, "globos", true);
    auto d = make<mc_image>(100.0f, 100.0f, "globos", false);
    c->set_rotation(std::numbers::pi / 2);
    d->set_rotation(std::numbers::pi / 2);
    // 60, 60 is the middle of the ball texture. The turning point is the one place a quarter turn
    // leaves alone, so each picture's own must still map to 100, 100.
    point cc = c->Imagen->local_to_global(60, 60), dc = d->Imagen->local_to_global(0, 0);
    EXPECT_NEAR(cc.x, 100, 1e-3);
    EXPECT_NEAR(cc.y, 100, 1e-3);
    EXPECT_NEAR(dc.x, 100, 1e-3);
    EXPECT_NEAR(dc.y, 100, 1e-3);
}

TEST_F(widgets, AMissingTextureGivesAnEmptyPictureAndALine) {
    // Capture starts before the widgets are made, because the message is written during their
    // construction.
    testing::internal::CaptureStderr();
    auto p = make<mc_image>(0.0f, 0.0f, "no_such_picture", true);
    auto b = make<mc_boton>(0.0f, 0.0f, "no_such_button", "x");
    EXPECT_NE(testing::internal::GetCapturedStderr().find("no_such_picture"), std::string::npos);
    EXPECT_EQ(p->Imagen->get_texture(), nullptr);
    // With no texture the picture has no size, but it exists and can be used without a null check
    // on Imagen.
    EXPECT_FLOAT_EQ(p->width(), 0);
}

TEST_F(widgets, ARectangleIsOneFlatColourFromItsTopLeftCorner) {
    auto r = make<mc_rectangle>(10.0f, 20.0f, 300.0f, 40.0f, 0x184C64Du);
    // The colour loses its bits above the low 24 here as well: 0x184C64D becomes 0x84C64D.
    EXPECT_EQ(r->plane->color(), 0x84C64Du);
    // The rectangle has no parent, so these bounds are its own place and size, with 10, 20 as the
    // top-left corner rather than the centre.
    rect b = r->bounds_in(nullptr);
    EXPECT_FLOAT_EQ(b.x, 10);
    EXPECT_FLOAT_EQ(b.y, 20);
    EXPECT_FLOAT_EQ(b.width, 300);
    EXPECT_FLOAT_EQ(b.height, 40);
}
