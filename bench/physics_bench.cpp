// One frame of a full physics board: a fixed 0.01 s step, the speed correction of every ball and
// every awake body's picture moved to its body.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/display/node.hpp"
#include "engine/physics/physics_space.hpp"
#include "engine/random.hpp"

namespace {

// Simulates balls that leave one point in random directions between two bars, with side walls that
// count the touches. A frame steps the space, moves the pictures to the new positions and then
// resets the speeds, which take effect in the next step. The random seed is fixed, so every board
// starts alike.
constexpr float W = 720, H = 1280;

struct board {
    engine::physics_space space;
    std::vector<engine::body_ptr> balls;
    int relettered = 0;

    board(int count, float gravity_y) : space(0, gravity_y) {
        engine::random_source rnd(7);
        auto wall = space.make_collision_type(), ball = space.make_collision_type();
        auto sides = space.add_static_body();
        // The walls stand 150 outside the screen, from -200 to -150 and from 870 to 920, so a ball
        // of radius 62 is out of view before it touches one.
        sides->add_box(-200, 0, 50, H, {}, wall);
        sides->add_box(W + 150, 0, 50, H, {}, wall);
        auto bars = space.add_static_body();
        // The bars get no collision type, so hitting them does not raise relettered. They leave
        // the heights from 250 to 1130 free and reach past both side walls.
        bars->add_box(-500, 200, W + 1000, 50);
        bars->add_box(-500, H - 150, W + 1000, 50);
        space.on_collision_begin(ball, wall,
                                 [this](const engine::body_ptr&, const engine::body_ptr&) { ++relettered; });
        auto holder = engine::make<engine::node>();
        for (int i = 0; i < count; ++i) {
            auto b = space.add_dynamic_body(W / 2, H / 2);
            b->add_circle(62, {.elasticity = 0.5f}, ball);
            double a = rnd.next_double() * 2 * 3.14159265;
            b->set_velocity(static_cast<float>(250 * std::cos(a)), static_cast<float>(250 * std::sin(a)));
            auto pic = engine::make<engine::node>();
            holder->add_child(pic);
            b->set_picture(pic);
            balls.push_back(b);
        }
    }

    void frame(float speed) {
        space.step(0.01f);
        for (auto& b : space.awake_dynamic_bodies()) {
            auto p = b->position();
            b->picture()->set_position(p.x, p.y);
        }
        for (auto& b : balls) {
            auto v = b->velocity();
            float len = std::hypot(v.x, v.y);
            // Keeps the direction and sets the length: (90, 120) has length 150, so at speed 250
            // it becomes (150, 200). A ball at rest has no direction and is skipped, which also
            // avoids dividing by zero.
            if (len > 0) b->scale_velocity(speed / len);
        }
    }
};

void BM_PhysicsBoardFrame(benchmark::State& state) {
    board b(static_cast<int>(state.range(0)), 0);
    for (int i = 0; i < 120; ++i) b.frame(250);  // past the crowded start at the centre
    for (auto _ : state) b.frame(250);
    state.counters["balls"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_PhysicsBoardFrame)->Arg(8)->Arg(30)->Arg(60);

// The crowded first frames, where every ball starts on the same point.
void BM_PhysicsBoardFirstSecond(benchmark::State& state) {
    // Each iteration builds a new board, so the time includes its construction as well as 60
    // frames, which are 0.6 s of simulated time.
    for (auto _ : state) {
        board b(30, 0);
        for (int i = 0; i < 60; ++i) b.frame(250);
        benchmark::DoNotOptimize(b.relettered);
    }
}
BENCHMARK(BM_PhysicsBoardFirstSecond)->Unit(benchmark::kMillisecond);

}  // namespace
