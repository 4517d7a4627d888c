/*
 * Tests the physics space, which wraps Box2D and speaks in pixels with y growing downwards. A test
 * makes bodies through the space, gives them shapes and speeds, and steps in small fixed times,
 * mostly 0.01 s, so distances can be computed beforehand. Collision rules are registered for a
 * pair of types and are called after a step, which is why several tests change or empty the space
 * from inside one. Others cover sleep, removal and bad numbers. The body handles are shared, so a
 * test can still question a body that the space has let go.
 */
#include "engine/physics/physics_space.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/display/node.hpp"

using namespace engine;

namespace {

constexpr float W = 720, H = 1280;

// A closed box of walls like the floating-ball boards: everything of type `wall`.
body_ptr add_walls(physics_space& s, collision_type wall) {
    // Boxes are given by left, top, width and height. The free area is therefore x from 0 to 720
    // and y from 250 to 1130, with the side walls just outside the screen.
    auto walls = s.add_static_body();
    walls->add_box(0, 200, W, 50, {}, wall);
    walls->add_box(0, H - 150, W, 50, {}, wall);
    walls->add_box(-50, 0, 50, H, {}, wall);
    walls->add_box(W, 0, 50, H, {}, wall);
    return walls;
}

body_ptr add_ball(physics_space& s, float x, float y, collision_type type, float radius = 62) {
    auto b = s.add_dynamic_body(x, y);
    // Radius 62 is behind many start positions below: a ball at W - 70 has its edge 8 px from the
    // right wall.
    b->add_circle(radius, {.elasticity = 0.5f}, type);
    return b;
}

float length(point v) {
    return std::hypot(v.x, v.y);
}

}  // namespace

TEST(PhysicsSpace, SameInputsGiveTheSamePositions) {
    auto run = [] {
        physics_space s(0, 0);
        auto wall = s.make_collision_type(), ball = s.make_collision_type();
        add_walls(s, wall);
        std::vector<body_ptr> balls;
        for (int i = 0; i < 12; ++i) {
            auto b = add_ball(s, W / 2, H / 2, ball);
            // Twelve steps of 0.52 rad make almost a full circle, so the balls leave their common
            // centre in different directions.
            float a = static_cast<float>(i) * 0.52f;
            b->set_velocity(250 * std::cos(a), 250 * std::sin(a));
            balls.push_back(b);
        }
        for (int f = 0; f < 600; ++f) {
            s.step(0.01f);
            for (auto& b : balls) {
                float v = length(b->velocity());
                // Bounces take speed away, so it is set back to 250 after each step. The test for
                // zero avoids a division by zero for a ball at rest.
                if (v > 0) b->scale_velocity(250 / v);
            }
        }
        std::vector<point> out;
        for (auto& b : balls) out.push_back(b->position());
        return out;
    };
    auto first = run(), second = run();
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        // Exact equality is meant: the same calls in the same order must give the same floats,
        // with no tolerance.
        EXPECT_EQ(first[i].x, second[i].x) << i;
        EXPECT_EQ(first[i].y, second[i].y) << i;
        // and they really moved apart from the common start, staying inside the box
        EXPECT_GT(first[i].y, 250 - 1);
        EXPECT_LT(first[i].y, H - 150 + 1);
    }
    EXPECT_NE(first[0].x, first[1].x);
}

TEST(PhysicsSpace, PixelUnitsForPositionsVelocitiesAndGravity) {
    physics_space s(0, 3000);
    auto b = add_ball(s, 100, 100, 0);
    b->set_velocity(200, 0);
    EXPECT_FLOAT_EQ(b->velocity().x, 200);
    // When speed is updated before position, ten steps fall 3000 * 0.01 * 0.01 * (1 + 2 + ... +
    // 10) = 16.5 px, which is where 116.5 comes from.
    for (int i = 0; i < 10; ++i) s.step(0.01f);
    // 0.1 s: x moves 20 px; y falls about g t^2 / 2 = 15 px (semi-implicit Euler gives a bit more)
    EXPECT_NEAR(b->position().x, 120, 0.01);
    EXPECT_NEAR(b->position().y, 116.5, 1.0);
    EXPECT_NEAR(b->velocity().y, 300, 0.5);
    b->scale_velocity(0.5f);
    EXPECT_NEAR(b->velocity().x, 100, 0.01);
    EXPECT_NEAR(b->velocity().y, 150, 0.5);
}

TEST(PhysicsSpace, SlowBallsStillBounceOffWalls) {
    // Below Box2D's default restitution threshold of 1 m/s a ball would stop dead at the wall.
    struct row {
        float speed;
    };
    for (row r : {row{8}, row{50}, row{250}}) {
        physics_space s(0, 0);
        add_walls(s, 0);
        // The ball's edge starts 2 px from the right wall. Even at 8 px/s it arrives after 0.25 s,
        // well within the 3 s that the loop allows.
        auto b = add_ball(s, W - 62 - 2, H / 2, 0);
        b->set_velocity(r.speed, 0);
        for (int i = 0; i < 300 && b->velocity().x > 0; ++i) s.step(0.01f);
        EXPECT_LT(b->velocity().x, 0) << r.speed;
        // The ball's elasticity of 0.5 must decide the bounce, the walls having the default
        // material: 8 px/s comes back as 4, with 0.4 of tolerance.
        EXPECT_NEAR(-b->velocity().x, r.speed * 0.5f, r.speed * 0.05f) << r.speed;
    }
}

TEST(PhysicsSpace, CollisionBeginRuleRunsAfterTheStepWithBodiesInRuleOrder) {
    physics_space s(0, 0);
    auto wall = s.make_collision_type(), ball = s.make_collision_type();
    auto walls = add_walls(s, wall);
    auto b = add_ball(s, W - 70, H / 2, ball);
    // Type 0 takes part in collisions but not in this rule: this ball hits the left wall just as
    // the typed one hits the right, and no call may come from it.
    auto untyped = add_ball(s, 70, H / 2, 0);
    b->set_velocity(300, 0);
    untyped->set_velocity(-300, 0);
    std::vector<std::pair<physics_body*, physics_body*>> calls;
    // The rule names ball first and wall second, so the arguments must arrive in that order,
    // whichever way Box2D reports the contact.
    s.on_collision_begin(ball, wall, [&](const body_ptr& first, const body_ptr& second) {
        calls.emplace_back(first.get(), second.get());
        // Changing the space inside the rule is allowed: it runs outside Box2D's step.
        auto extra = s.add_dynamic_body(W / 2, H / 2);
        extra->add_circle(10);
    });
    for (int i = 0; i < 30; ++i) s.step(0.01f);
    ASSERT_EQ(calls.size(), 1u);  // one begin, while the ball stays in touch or bounces away
    EXPECT_EQ(calls[0].first, b.get());
    EXPECT_EQ(calls[0].second, walls.get());
    // Walls, two balls and the one body added by the rule make four; a second call would have made
    // five.
    EXPECT_EQ(s.body_count(), 4u);
}

TEST(PhysicsSpace, OneRulePerPairAcrossRebuilds) {
    physics_space s(0, 0);
    auto wall = s.make_collision_type(), ball = s.make_collision_type();
    int old_calls = 0, calls = 0;
    // The pair is registered here as wall, ball and below as ball, wall. Order does not make a new
    // pair, so the later rule replaces this one and `old_calls` stays at 0.
    s.on_collision_begin(wall, ball, [&](const body_ptr&, const body_ptr&) { ++old_calls; });
    for (int level = 0; level < 3; ++level) {
        // Collision types stay valid after `clear`, so a rebuilt level can go on using the same
        // two.
        s.clear();
        s.on_collision_begin(ball, wall, [&](const body_ptr&, const body_ptr&) { ++calls; });
        add_walls(s, wall);
    }
    EXPECT_EQ(s.collision_rule_count(), 1u);
    auto b = add_ball(s, W - 70, H / 2, ball);
    b->set_velocity(300, 0);
    for (int i = 0; i < 30; ++i) s.step(0.01f);
    EXPECT_EQ(old_calls, 0);
    EXPECT_EQ(calls, 1);

    s.clear();
    // Without its rule the same collision happens again but is no longer reported, so the count
    // stays at 1.
    s.clear_collision_rules();
    add_walls(s, wall);
    auto c = add_ball(s, W - 70, H / 2, ball);
    c->set_velocity(300, 0);
    for (int i = 0; i < 30; ++i) s.step(0.01f);
    EXPECT_EQ(calls, 1);
}

TEST(PhysicsSpace, RemovingBodiesInsideRulesIsSafe) {
    physics_space s(0, 0);
    auto wall = s.make_collision_type(), ball = s.make_collision_type();
    add_walls(s, wall);
    // Two balls reach the two side walls in the same step; the first rule call empties the space.
    auto left = add_ball(s, 64, H / 2, ball);
    auto right = add_ball(s, W - 64, H / 2, ball);
    left->set_velocity(-300, 0);
    right->set_velocity(300, 0);
    int calls = 0;
    s.on_collision_begin(ball, wall, [&](const body_ptr&, const body_ptr&) {
        ++calls;
        // This removes the bodies of the second begin as well. That begin must then be dropped,
        // which the single call below confirms.
        s.clear();
    });
    // With these handles gone, no reference in the test keeps the bodies alive while the rule
    // empties the space.
    left.reset();  // only the space holds them now
    right.reset();
    for (int i = 0; i < 5; ++i) s.step(0.01f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(s.body_count(), 0u);
}

TEST(PhysicsSpace, RemovedBodyKeepsItsLastStateAndIgnoresWrites) {
    physics_space s(0, 0);
    auto a = add_ball(s, 100, 300, 0);
    auto b = add_ball(s, 400, 300, 0);
    a->set_velocity(100, 0);
    s.step(0.01f);
    point where = a->position();
    s.remove(a);
    EXPECT_FALSE(a->in_space());
    EXPECT_FALSE(a->awake());
    // The position stays readable after removal, but the speed does not: it was 100 and reads 0
    // below, even after the writes.
    EXPECT_EQ(a->position().x, where.x);
    a->set_velocity(500, 0);
    a->scale_velocity(2);
    a->add_circle(5);
    EXPECT_EQ(a->velocity().x, 0);
    s.remove(a);  // twice is harmless
    ASSERT_EQ(s.body_count(), 1u);
    EXPECT_EQ(s.bodies()[0], b);
    s.clear();
    EXPECT_EQ(s.body_count(), 0u);
    EXPECT_FALSE(b->in_space());
    // Gravity is zero and this ball was never pushed, so it is still exactly where it was put.
    EXPECT_EQ(b->position().x, 400);
}

TEST(PhysicsSpace, AwakeListSleepAndGravityChangeWakesThePile) {
    physics_space s(0, 3000);
    auto floor = s.add_static_body();
    floor->add_box(0, H - 150, W, 50);
    std::vector<body_ptr> balls;
    for (int i = 0; i < 3; ++i) {
        // The centres are 200 px apart and the balls 124 px wide, so they do not touch and each
        // one settles by itself.
        auto b = s.add_dynamic_body(100 + 200 * static_cast<float>(i), 100);
        b->add_circle(62, {.elasticity = 0.5f, .dynamic_friction = 1, .static_friction = 0});
        balls.push_back(b);
    }
    auto awake = s.awake_dynamic_bodies();
    ASSERT_EQ(awake.size(), 3u);  // static floor not listed, in the order added
    EXPECT_EQ(awake[0], balls[0]);
    EXPECT_EQ(awake[2], balls[2]);
    int frames = 0;
    // The limit of 2000 steps, 20 s of simulated time, turns a pile that never settles into a
    // failure instead of an endless loop.
    while (!s.awake_dynamic_bodies().empty() && frames < 2000) {
        s.step(0.01f);
        ++frames;
    }
    ASSERT_LT(frames, 2000) << "the pile never went to sleep";
    EXPECT_NEAR(balls[0]->position().y, H - 150 - 62, 2);
    point before = balls[1]->position();
    // Box2D does not move sleeping bodies, so a new gravity would have no effect on this pile
    // unless the space woke it.
    s.set_gravity(0, -3000);
    EXPECT_EQ(s.awake_dynamic_bodies().size(), 3u);
    for (int i = 0; i < 10; ++i) s.step(0.01f);
    // In 0.1 s the reversed pull lifts a ball by about 15 px, so 5 is an easy margin.
    EXPECT_LT(balls[1]->position().y, before.y - 5);
}

TEST(PhysicsSpace, BodyCarriesItsPictureAndRotation) {
    physics_space s(0, 0);
    auto b = add_ball(s, 10, 20, 0);
    auto pic = make<node>();
    b->set_picture(pic);
    EXPECT_EQ(b->picture(), pic);
    b->set_angular_velocity(1.0f);
    // Fifty steps of 0.01 s at 1 rad/s turn the body by 0.5 rad.
    for (int i = 0; i < 50; ++i) s.step(0.01f);
    EXPECT_NEAR(b->rotation(), 0.5f, 1e-3);
}

TEST(PhysicsSpace, BadNumbersAreIgnored) {
    physics_space s(0, 10);
    auto b = add_ball(s, 10, 20, 0);
    b->set_velocity(NAN, 0);
    b->set_position(INFINITY, 0);
    // One bad component refuses the whole call: y keeps its 10 instead of taking the valid 0. The
    // position above likewise stays as it was.
    s.set_gravity(NAN, 0);
    s.step(NAN);
    s.step(-1);
    EXPECT_EQ(b->position().x, 10);
    EXPECT_EQ(s.gravity().y, 10);
    s.remove(nullptr);
    physics_space other;
    // A space lets go of its own bodies only; `b` belongs to `s` and must remain there.
    other.remove(b);  // not its body
    EXPECT_TRUE(b->in_space());
}

TEST(PhysicsSpace, RemovingABodyWakesWhatRestedOnItAndTwiceDoesNothing) {
    physics_space s(0, 3000);
    auto floor = s.add_static_body();
    floor->add_box(0, 1000, 800, 50);
    // The centres are stacked in contact from the start: 1000 - 62 = 938 for the lower ball, and
    // 938 - 124 = 814 for the upper one.
    auto low = s.add_dynamic_body(400, 938);
    low->add_circle(62);
    auto high = s.add_dynamic_body(400, 814);
    high->add_circle(62);
    for (int i = 0; i < 600 && (low->awake() || high->awake()); ++i) s.step();
    // The upper ball has to be asleep first, or finding it awake after the removal would prove
    // nothing.
    ASSERT_FALSE(high->awake());
    const float y0 = high->position().y;
    s.remove(low);
    s.remove(low);
    EXPECT_FALSE(low->in_space());
    EXPECT_EQ(s.body_count(), 2u);
    EXPECT_TRUE(high->awake());
    for (int i = 0; i < 30; ++i) s.step();
    // With its support gone it can fall 124 px to the floor; a ball left asleep would hang where
    // it was.
    EXPECT_GT(high->position().y, y0 + 50);
}
