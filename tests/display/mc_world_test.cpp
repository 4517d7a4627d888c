// The physics board: walls, speeds and letters per mechanic, removal requests, slow motion and
// the volley clock, driven as the level screen drives it.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "display/elements/mc_aro_ids.hpp"
#include "display/elements/mc_ficha_physic_ids.hpp"
#include "display/elements/mc_world_ids.hpp"
#include "display/elements/mechanics/mechanic_table.hpp"
#include "engine/bag.hpp"
#include "managers/level_tables_keys.hpp"
#include "managers/manager_levels_ids.hpp"
#include "support/board_fixture.hpp"

using test_support::board_fixture;

namespace {

// Body positions may sink into a wall by Box2D's slop, never more.
constexpr float slop = 2.0f;

struct world_test : board_fixture {
    // Balls stay where the walls of the mechanic hold them.
    void expect_within(float left, float top, float right, float bottom, float r, const char* what) {
        // The limits hold for centres, so each wall is moved in by the radius and then eased by
        // the slop. A failed ASSERT leaves only this helper and not the test that called it.
        for (auto& f : live_bodies()) {
            auto p = f.body->position();
            ASSERT_GE(p.x, left + r - slop) << what;
            ASSERT_LE(p.x, right - r + slop) << what;
            ASSERT_GE(p.y, top + r - slop) << what;
            ASSERT_LE(p.y, bottom - r + slop) << what;
        }
    }
};

}  // namespace

TEST_F(world_test, NormalBallsKeepTheLevelSpeedInsideTheWallsAndReletterOnlyOffScreen) {
    level("NORMAL", "WORDS", 12);
    launch->lanzar_fichas();
    const double speed = h.datos().get_real(engine::key(level_tables_keys::level_speed_, 1));
    ASSERT_GT(speed, 0);
    EXPECT_EQ(board->circleSpeed, speed);
    // Keyed by the picture's id and holding letter and tint together, so a change in either counts
    // as a new lettering.
    std::map<int, std::pair<std::string, std::uint32_t>> last;
    for (auto& f : board->ficha) last[f.picture->id] = {f.picture->letter, f.picture->uicolor};
    int relettered = 0;
    for (int frame = 1; frame <= 2400; ++frame) {
        // One frame at a time, so the position read below belongs to the frame in which the letter
        // changed.
        h.frames(1);
        for (auto& f : board->ficha) {
            auto now = std::make_pair(f.picture->letter, f.picture->uicolor);
            if (now == last[f.picture->id]) continue;
            ++relettered;
            const float x = f.body->position().x;
            // Wholly out of sight: the centre beyond the edge by more than the radius.
            EXPECT_TRUE(x < -mc_world::ball_radius || x > W + mc_world::ball_radius) << "x " << x;
            last[f.picture->id] = now;
        }
        if (frame == 600 || frame == 2400) {
            for (auto& f : live_bodies()) {
                // Bounces may turn a ball but not slow it or speed it up, so the length of the
                // velocity is compared with the level's speed, within one percent.
                auto v = f.body->velocity();
                EXPECT_NEAR(std::hypot(v.x, v.y), speed, speed * 0.01);
            }
            // The side walls stand 150 px beyond the screen, which gives the balls the room to go
            // out of sight and change their letters there.
            expect_within(-150, 250, W + 150, H - 150, mc_world::ball_radius, "NORMAL");
        }
    }
    // Without this the check inside the loop could pass by never being reached.
    EXPECT_GT(relettered, 0);
    EXPECT_EQ(live_bodies().size(), 12u);
}

TEST_F(world_test, NoBallLeavesItsWallsOnAnyBodyBoard) {
    struct row {
        const char* mechanic;
        float left, top, right, bottom, radius;
    };
    // The DROP ceiling is put at -10000 because those balls come in from far above the screen; in
    // effect only the sides and the floor are tested.
    for (const row& c : {row{"ANAGRAM", 0, 250, W, H - 150, mc_world::anagram_radius},
                         row{"DROP", 0, -10000, W, H - 150, mc_world::ball_radius}}) {
        level(c.mechanic, "ABCDEFGH", c.mechanic == std::string("DROP") ? 30 : 8);
        h.datos().set(manager_levels_keys::jugando, true);
        launch->lanzar_fichas();
        for (int frame = 0; frame < 1500; ++frame) {
            h.frames(1);
            // Checked on every frame, so a ball that slips through a wall and comes back is caught
            // too.
            expect_within(c.left, c.top, c.right, c.bottom, c.radius, c.mechanic);
        }
        // A DROP ball whose life runs out is replaced, so the number on the board holds.
        EXPECT_EQ(live_bodies().size(), c.mechanic == std::string("DROP") ? 30u : 8u) << c.mechanic;
    }
}

TEST_F(world_test, DropPileSettlesAboveTheFloorAndFallsWhenABottomBallGoes) {
    // 14 balls, the last at 4.2 s; each lives 10 s.
    level("DROP", "CAT", 14);
    launch->lanzar_fichas();
    h.datos().set(manager_levels_keys::jugando, true);
    // After the last ball has had about five seconds to settle, and before the first one reaches
    // the end of its ten.
    h.seconds(9.5);
    auto pile = live_bodies();
    ASSERT_EQ(pile.size(), 14u);
    for (auto& f : pile) {
        EXPECT_LE(f.body->position().y, H - 150 - mc_world::ball_radius + slop);
        auto v = f.body->velocity();
        EXPECT_LT(std::hypot(v.x, v.y), 5.0f);  // at rest, no jitter
    }
    // A ball on the floor with balls resting on it.
    mc_world_ficha bottom;
    std::vector<mc_world_ficha> above;
    // Looks for the floor ball that carries the most others. A ball counts as resting on it if its
    // centre is more than 60 px higher and less than one diameter to the side.
    for (auto& a : pile) {
        std::vector<mc_world_ficha> on;
        auto pa = a.body->position();
        for (auto& b : pile)
            if (auto pb = b.body->position(); pb.y < pa.y - 60 && std::abs(pb.x - pa.x) < 2 * mc_world::ball_radius)
                on.push_back(b);
        // On the floor means within 5 px of the height at which a ball rests. The comparison is
        // strict, so the first of several equals is kept.
        if (pa.y > H - 150 - mc_world::ball_radius - 5 && on.size() > above.size()) bottom = a, above = on;
    }
    // If no ball carries another, the rest of the test has nothing to observe, so it stops here.
    ASSERT_TRUE(bottom.body && !above.empty());
    // Heights from before the pick, in the same order as above, since the two lists are compared
    // by index.
    std::vector<float> y0;
    for (auto& b : above) y0.push_back(b.body->position().y);
    bottom.picture->pick();
    EXPECT_FALSE(bottom.body->in_space());
    h.seconds(0.4);
    float fell = 0;
    // The largest drop is taken because neighbours may hold some of the balls up; one that falls
    // freely is enough.
    for (std::size_t i = 0; i < above.size(); ++i) fell = std::max(fell, above[i].body->position().y - y0[i]);
    EXPECT_GT(fell, 40);
    // The pictures have to follow their bodies down.
    for (auto& b : above) EXPECT_FLOAT_EQ(b.picture->y(), b.body->position().y);
}

TEST_F(world_test, PixelBoardsMoveTheirBallsAndLetThemGoWhereTheBoardSendsThem) {
    h.datos().set(manager_levels_keys::jugando, true);
    // HERO: down 6 px a frame, gone below 1200.
    level("HERO");
    mechanic_hero::make_ball(*board, 0);
    auto hero = board->fichamc;
    EXPECT_FLOAT_EQ(hero->y(), 100);
    h.frames(10);
    EXPECT_FLOAT_EQ(hero->y(), 160);
    // From y 100 at 6 px a frame the ball passes 1200 on frame 184, so 210 frames in all are more
    // than enough.
    h.frames(200);
    EXPECT_TRUE(hero->removed());
    EXPECT_EQ(hero->parent(), nullptr);
    // FIREWORKS and BUBBLES burst once above y 300.
    int pops = 0;
    EventCentral::getInstance().addEventListener(ProjectEvent::SELECT_FICHA, [&](const ProjectEvent& e) {
        if (e.id_text() == "explotar_ficha") ++pops;
    });
    for (const char* m : {"FIREWORKS", "BUBBLES"}) {
        // The listener stays on for both boards, so its count starts again for each.
        pops = 0;
        level(m);
        if (std::string(m) == "FIREWORKS")
            mechanic_fireworks::make_ball(*board, 0);
        else
            mechanic_bubbles::make_ball(*board, 0);
        auto b = board->fichamc;
        b->set_x(360);
        mechanic_bubbles::make_ball(*board, 1);  // one that stays low, still in play
        auto low = board->fichamc;
        // So far down that it is still below the bursting height after 400 frames, which leaves
        // one ball to burst.
        low->set_y(5000);
        h.frames(400);
        EXPECT_EQ(pops, 1) << m;
        EXPECT_FALSE(b->activo);
        EXPECT_LT(b->y(), 300);
        // The ball stops where it burst, less than 10 px past the line at 300.
        EXPECT_GT(b->y(), 290);
        // The popped ball has left the list and the layer; the other one is where it was.
        EXPECT_EQ(b->parent(), nullptr) << m;
        // The slot is emptied and not erased, so the ball after it keeps its index and its id
        // still finds it.
        EXPECT_EQ(board->ficha[0].picture, nullptr) << m;
        EXPECT_EQ(board->ficha[1].picture, low) << m;
        EXPECT_EQ(board->Holder->num_children(), 1u) << m;
    }
    // SHOOTING: by lane, gone 200 px beyond either side.
    level("SHOOTING");
    // The last argument is the lane: lane 1 enters at the left and moves right, lane 2 does the
    // opposite.
    mechanic_shooting::make_ball(*board, 0, 1);
    mechanic_shooting::make_ball(*board, 1, 2);
    auto right = board->ficha[0].picture, left = board->ficha[1].picture;
    EXPECT_FLOAT_EQ(right->x(), -100);
    EXPECT_FLOAT_EQ(left->x(), W + 100);
    EXPECT_FLOAT_EQ(left->y(), H / 2.0f - 150 + 130);
    // Ten frames at 3 px each make the 30 px checked below.
    h.frames(10);
    EXPECT_FLOAT_EQ(right->x(), -70);
    EXPECT_FLOAT_EQ(left->x(), W + 70);
    h.frames(400);
    EXPECT_TRUE(right->removed() && left->removed());
}

TEST_F(world_test, VolleyClockSendsEvery51FramesOr151InSlowMotion) {
    level("SHOOTING");
    h.datos().set(manager_levels_keys::jugando, true);
    launch->lanzar_fichas();
    EXPECT_EQ(board->id_ficha, 0);
    // One frame short of the volley, so that the next frame shows the exact count.
    h.frames(50);
    EXPECT_EQ(board->id_ficha, 0);
    h.frames(1);
    EXPECT_EQ(board->id_ficha, 4);
    // A volley is four balls, one for each lane, and the lane number is one more than the ball's
    // index in this first volley.
    for (int lane = 1; lane <= 4; ++lane) EXPECT_EQ(board->ficha[lane - 1].picture->pos_shoot, lane);
    // The clock starts again from zero after a volley, so the second takes another 51 frames.
    h.frames(51);
    EXPECT_EQ(board->id_ficha, 8);
    board->set_slow();
    // The longer interval holds from the moment slow motion is set; again the volley comes on the
    // frame after these.
    h.frames(150);
    EXPECT_EQ(board->id_ficha, 8);
    h.frames(1);
    EXPECT_EQ(board->id_ficha, 12);
    // The clock is never reset by a set-up.
    h.frames(20);
    level("SHOOTING");
    EXPECT_GT(board->volley_clock, 0);
}

TEST_F(world_test, AnagramDealParksGivenLettersAndAfterNormalNoBallIsRelettered) {
    // A NORMAL level first leaves its wall rule behind unless the set-up clears it.
    level("NORMAL", "CAT", 3);
    launch->lanzar_fichas();
    h.frames(100);
    level("ANAGRAM", "CAT", 3);
    // Has to be in place before the deal, which reads it: a letter in a slot means that this place
    // in the word is already given, and an empty text leaves it to be dealt.
    h.datos().set(manager_levels_keys::word_letters, engine::value(engine::list{"", "A", ""}));
    EXPECT_EQ(board->space().collision_rule_count(), 0u);
    launch->lanzar_fichas();
    // The parked ball takes an id as well, so the ids still match the places in the word.
    ASSERT_EQ(board->id_ficha, 3);
    auto parked = board->ficha[1];
    EXPECT_EQ(parked.picture->id, 1);
    EXPECT_EQ(parked.picture->letter, "A");
    EXPECT_FALSE(parked.body->in_space());
    EXPECT_TRUE(parked.picture->seleccionado);
    EXPECT_FALSE(parked.picture->activo);
    EXPECT_EQ(board->ficha[0].picture->letter, "C");
    EXPECT_EQ(board->ficha[2].picture->letter, "T");
    // Long enough for balls under the NORMAL wall rule to have changed their letters, and for a
    // parked ball that still moved to have left its place.
    h.frames(2000);
    EXPECT_FLOAT_EQ(parked.picture->y(), -300);
    EXPECT_EQ(board->ficha[0].picture->letter, "C");
    EXPECT_EQ(board->ficha[2].picture->letter, "T");
    // A letter taken back from a ring reappears on the next ball.
    h.datos().set(manager_levels_keys::anagram_removed, true);
    h.datos().set(mc_aro_keys::anagram_letter_removed, "A");
    launch->addBall_physic();
    // This ball has id 3, past the end of CAT, so its letter can only be the one given back.
    EXPECT_EQ(board->ficha[3].picture->letter, "A");
}

TEST_F(world_test, SlowMotionLastsItsTimeAndAPauseEndsItRestoringGravity) {
    level("DROP");
    test_support::recorder rec({ProjectEvent::CHANGE_SCREEN});
    board->set_slow();
    // A small pull and not none, so the DROP balls still sink; the normal value of 3000 is checked
    // again below.
    EXPECT_EQ(board->space().gravity().y, 10);
    EXPECT_EQ(h.datos().get_real(mc_world_keys::create_fire), 1.5);
    // 4.9 s and then 0.2 s more enclose the five seconds that slow motion lasts.
    h.seconds(4.9);
    EXPECT_TRUE(board->setSlow);
    h.seconds(0.2);
    EXPECT_FALSE(board->setSlow);
    EXPECT_EQ(board->space().gravity().y, 3000);
    EXPECT_EQ(board->fireSpeed, 4);
    EXPECT_EQ(rec.log, (std::vector<std::string>{"CHANGE_SCREEN:active_powerup_1", "CHANGE_SCREEN:active_powerup_2"}));
    // Two in a row each last their own 5 s.
    board->set_slow();
    h.seconds(3);
    board->set_slow();
    h.seconds(4);
    // Seven seconds after the first call and four after the second. The first timer would have
    // ended at five, so the second call must have replaced it.
    EXPECT_TRUE(board->setSlow);
    // A pause ends it at once and its timer with it.
    level("NORMAL");
    board->remove_slow();
    EXPECT_FALSE(board->setSlow);
    // A timer left running would end a later slow motion too early.
    EXPECT_FALSE(board->slow_timer_running());
    // The gravity restored is that of the present mechanic, 0 for NORMAL, and not the 3000 of the
    // DROP level on which slow motion began.
    EXPECT_EQ(board->space().gravity().y, 0);
    EXPECT_EQ(board->circleSpeed, h.datos().get_real(engine::key(level_tables_keys::level_speed_, 1)));
    EXPECT_EQ(h.datos().get_real(mc_world_keys::create_fire), 0.4);
}

TEST_F(world_test, RemoveWorldLeavesFlightsAloneAndStaleMessagesTakeNoNewBall) {
    level("NORMAL", "WORDS", 5);
    auto& d = h.datos();
    d.set(manager_levels_keys::posY, 100);
    // Starts the flight of whichever ball is picked, taking it from the event itself and not from
    // board->fichamc, which need not be the picked one.
    EventCentral::getInstance().addEventListener(ProjectEvent::SELECT_FICHA, [&](const ProjectEvent& e) {
        if (e.id_text() == "add") e.param(mc_ficha_physic_fields::ficha).as<mc_ficha_physic>()->set_pos(100, 0);
    });
    launch->lanzar_fichas();
    h.frames(30);
    auto flying = board->ficha[2].picture;
    flying->pick();
    // Five balls less the picked one leave four bodies, and what remains of the count is the
    // walls.
    const std::size_t walls = board->space().body_count() - 4;
    board->remove_world();
    EXPECT_EQ(board->space().body_count(), walls);
    // Clearing the world takes the balls that still have bodies; the one in flight stays on the
    // layer so its letter can arrive.
    EXPECT_EQ(flying->parent(), board->Holder.get());
    EXPECT_TRUE(flying->in_flight());
    // New balls from id 0 before the old flight lands.
    launch->restart_ids();
    d.set(manager_levels_keys::letters_added, 0);
    launch->lanzar_fichas();
    // This ball has the same id, 2, as the one still flying, so the messages sent on landing must
    // be matched to the ball itself and not to its id alone.
    auto new_two = board->ficha[2].picture;
    h.seconds(0.4);
    EXPECT_TRUE(flying->removed());
    EXPECT_EQ(new_two->parent(), board->Holder.get());
    EXPECT_EQ(live_bodies().size(), 5u);
    // The old flight still delivers its letter, once, although the board has been filled again
    // meanwhile.
    EXPECT_EQ(d.get_list(manager_levels_keys::total_letters)->size(), 1u);
}

TEST_F(world_test, SameSeedAndInputsGiveTheSamePositions) {
    auto run = [&] {
        // A fresh board each time: Box2D is deterministic for the same world history.
        board->remove_from_parent();
        board = engine::make<mc_world>();
        screen->add_child(board);
        // The launcher is built around a particular board, so it must be made again along with it.
        launch = std::make_unique<zamp_game_single_launch>(board, screen);
        // Seeded after the board is made and before the level is set up, so both runs start their
        // draws from the same point.
        h.rt.random().reseed(4242);
        // This count lives in the shared data and would carry over from the first run, changing
        // which letters are drawn and so the order of all later draws.
        h.datos().set(mc_ficha_physic_keys::porcent_letters, 0);
        level("NORMAL", "WORDS", 10);
        launch->lanzar_fichas();
        h.frames(300);
        std::vector<float> out;
        for (auto& f : board->ficha) {
            auto p = f.body->position();
            out.push_back(p.x);
            out.push_back(p.y);
            // A 24-bit colour fits a float exactly, so it can go in the same list as the
            // positions.
            out.push_back(static_cast<float>(f.picture->uicolor));
        }
        return out;
    };
    auto first = run();
    // Compared without a tolerance: the slightest difference in the order of steps or draws is
    // meant to show.
    EXPECT_EQ(first, run());
}
