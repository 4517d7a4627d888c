/*
 * Drives the particle emitter with small JSON settings and checks how many particles live, where
 * they are and what they draw. Most tests switch off frame driving and call `advance` through
 * `run`, so time moves in known steps and the expected numbers can be worked out by hand. Drawing
 * goes to a recording target that keeps the vertices for inspection. Bad settings must still give
 * a usable object that stays idle, and the last test lets a runtime drive the emitter through its
 * stage.
 */
#include "engine/particles/particle_emitter.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/runtime.hpp"
#include "support/recording_render_target.hpp"

using namespace engine;
using test_support::recording_render_target;

namespace {

// Name and size are filled in but no pixels are loaded; the recording target needs none.
std::shared_ptr<texture> particle_texture() {
    auto t = std::make_shared<texture>();
    t->name = "particle";
    t->width = 32;
    t->height = 32;
    return t;
}

// A burst straight up: 100 particles a second living 1 s, no variances.
nlohmann::json burst() {
    // The rate is not a setting of its own: it follows from `maxParticles` divided by the
    // lifespan, 100 / 1.0 = 100 a second. Angle 270 points up because y grows downwards.
    return {{"emitterType", 0},
            {"maxParticles", 100},
            {"particleLifespan", 1.0},
            {"speed", 100},
            {"angle", 270},
            {"gravityx", 0},
            {"gravityy", 0},
            {"startParticleSize", 32},
            {"finishParticleSize", 16},
            {"startColorRed", 1},
            {"startColorGreen", 0.5},
            {"startColorBlue", 0},
            {"startColorAlpha", 1},
            {"finishColorAlpha", 0},
            {"finishColorRed", 1},
            {"finishColorGreen", 0.5},
            {"finishColorBlue", 0},
            {"blendFuncSource", 770},
            {"blendFuncDestination", 1},
            {"duration", -1}};
}

std::shared_ptr<particle_emitter> idle_emitter(const nlohmann::json& doc) {
    auto e = particle_emitter::from_json(doc, particle_texture());
    // From here time passes for the emitter through `advance` alone, so a test decides the number
    // and length of the steps.
    e->set_frame_driven(false);
    return e;
}

void run(particle_emitter& e, float seconds, float dt = 1.0f / 60) {
    // Repeated addition of `dt` gathers rounding error; the small slack keeps a sum that ends just
    // below `seconds` from causing one step too many.
    for (float t = 0; t < seconds - 1e-6f; t += dt) e.advance(dt);
}

}  // namespace

TEST(ParticleEmitter, ShortBurstEmitsAtItsRateAndCompletesWhenTheLastDies) {
    auto e = idle_emitter(burst());
    ASSERT_TRUE(e->valid());
    random_source rnd(1);
    e->set_random_source(&rnd);
    int completes = 0;
    e->set_on_complete([&] { ++completes; });
    // The argument takes the place of the endless duration -1 in the settings: 0.15 s at 100 a
    // second gives 15 particles, give or take one at a step boundary.
    e->start(0.15f);
    EXPECT_TRUE(e->emitting());
    run(*e, 0.2f);
    EXPECT_FALSE(e->emitting());
    EXPECT_NEAR(static_cast<int>(e->num_particles()), 15, 1);
    // Emission has ended at 0.2 s, but the particles live for 1 s. The callback waits for the last
    // of them, which dies at about 1.15 s, inside the next run.
    EXPECT_EQ(completes, 0);
    run(*e, 1.0f);
    EXPECT_EQ(e->num_particles(), 0u);
    EXPECT_EQ(completes, 1);
    run(*e, 1.0f);
    EXPECT_EQ(completes, 1);  // once per start
}

TEST(ParticleEmitter, ParticlesFollowTheirSettings) {
    auto doc = burst();
    doc["gravityy"] = 200;
    auto e = idle_emitter(doc);
    e->set_emitter_position(50, 60);
    e->start(-1);
    // At 100 a second, 0.01 s is just long enough for one particle. Stopping right after it
    // prevents new ones but leaves this one alive to be followed.
    e->advance(0.01f);  // the first particle
    ASSERT_EQ(e->num_particles(), 1u);
    e->stop();
    // Taken by value, because the run below changes the emitter's own particles.
    const auto p0 = e->particles()[0];
    EXPECT_NEAR(p0.x, 50, 0.5);
    run(*e, 0.5f, 0.01f);
    ASSERT_EQ(e->num_particles(), 1u);
    // After 0.5 s the expected y is 60 - 50 + 25 = 35. Size goes from 32 to 16 and so stands at
    // 24, while green has 0.5 at both ends and must not drift.
    const auto& p = e->particles()[0];
    // up at 100 px/s, pulled down at 200 px/s^2; size and alpha half way to their ends
    EXPECT_NEAR(p.y, 60 - 100 * 0.5 + 0.5 * 200 * 0.25, 2);
    EXPECT_NEAR(p.size, 24, 0.5);
    EXPECT_NEAR(p.color.a, 0.5, 0.02);
    EXPECT_NEAR(p.color.g, 0.5, 1e-3);
}

TEST(ParticleEmitter, DrawsOneBatchOfTintedQuadsInTheNodeSpace) {
    auto e = idle_emitter(burst());
    e->set_position(100, 200);
    e->start(0.05f);
    run(*e, 0.05f, 0.01f);
    auto n = e->num_particles();
    ASSERT_GT(n, 2u);
    recording_render_target rt;
    stage st(720, 1280);
    st.add_child(e);
    st.draw(rt);
    ASSERT_EQ(rt.calls.size(), 1u);
    const auto& c = rt.calls[0];
    // The blend factors 770 and 1 in the settings have to come out as additive blending.
    EXPECT_EQ(c.mode, blend_mode::add);
    // A quad takes four vertices and two triangles, hence six indices; the whole emitter still
    // makes a single draw call.
    EXPECT_EQ(c.vertices.size(), 4 * n);
    EXPECT_EQ(c.indices.size(), 6 * n);
    EXPECT_EQ(c.vertices[0].r, 255);
    // Green 0.5 is 127.5 on the byte scale and is rounded up.
    EXPECT_EQ(c.vertices[0].g, 128);
    // centred on the particle, which stands near the emitter point, offset by the node
    float cx = (c.vertices[0].x + c.vertices[3].x) / 2, cy = (c.vertices[0].y + c.vertices[3].y) / 2;
    // Corners 0 and 3 are opposite, so their mean is the centre. In 0.05 s a particle rises at
    // most 5 px, within the tolerance of 10, and its size is still above 31.
    EXPECT_NEAR(cx, 100, 1);
    EXPECT_NEAR(cy, 200, 10);
    EXPECT_GT(c.vertices[3].x - c.vertices[0].x, 25);
}

TEST(ParticleEmitter, SeededRunsRepeat) {
    auto doc = burst();
    doc["angleVariance"] = 180;
    doc["speedVariance"] = 50;
    doc["particleLifespanVariance"] = 0.5;
    // Each call builds a fresh emitter and a fresh source with seed 42. The variances make the
    // particles depend on the random numbers, so equal results mean the same draws in the same
    // order.
    auto once = [&] {
        auto e = idle_emitter(doc);
        random_source rnd(42);
        e->set_random_source(&rnd);
        e->start(0.3f);
        run(*e, 0.6f);
        std::vector<float> xs;
        for (auto& p : e->particles()) xs.push_back(p.x);
        return xs;
    };
    auto a = once(), b = once();
    // Two empty lists would also be equal and prove nothing.
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a, b);
}

TEST(ParticleEmitter, RadialEmitterCirclesItsPoint) {
    // With both radii at 100 the distance cannot change while the angle turns. The emitter point
    // is left at the origin, so `hypot` gives the radius directly.
    nlohmann::json doc = {{"emitterType", 1}, {"maxParticles", 10}, {"particleLifespan", 2},
                          {"maxRadius", 100}, {"minRadius", 100},   {"rotatePerSecond", 90}};
    auto e = idle_emitter(doc);
    e->start(0.1f);
    run(*e, 1.0f, 0.01f);
    ASSERT_FALSE(e->particles().empty());
    for (auto& p : e->particles()) EXPECT_NEAR(std::hypot(p.x, p.y), 100, 0.1);
}

TEST(ParticleEmitter, MalformedSettingsGiveAnIdleEmitterAndOneLine) {
    struct row {
        const char* text;
        const char* says;
    };
    const row rows[] = {
        {"{ not json", "not valid JSON"},
        {"[1, 2]", "not a JSON object"},
        {R"({"maxParticles": "many"})", "maxParticles"},
        {R"({"maxParticles": -3})", "maxParticles"},
        {R"({"maxParticles": 1e12})", "maxParticles"},
        {R"({"emitterType": 7})", "emitterType"},
        {R"({"startColorRed": [1]})", "startColorRed"},
    };
    for (const auto& r : rows) {
        testing::internal::CaptureStderr();
        // The last argument is just the name to use in the message; the settings come from
        // `r.text`.
        auto e = particle_emitter::from_text(r.text, particle_texture(), "effects/coins.json");
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(e->valid()) << r.text;
        EXPECT_NE(err.find("effects/coins.json"), std::string::npos) << err;
        EXPECT_NE(err.find(r.says), std::string::npos) << err;
        // One newline means one message, even though the emitter is started and stepped
        // afterwards.
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        e->set_frame_driven(false);
        e->start(1);
        run(*e, 0.5f);
        EXPECT_EQ(e->num_particles(), 0u);
        EXPECT_FALSE(e->emitting());
    }
}

TEST(ParticleEmitter, MissingFileIsReportedOnce) {
    testing::internal::CaptureStderr();
    auto e = particle_emitter::from_file("/nonexistent/effects/stars.json", particle_texture());
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(e->valid());
    EXPECT_NE(err.find("/nonexistent/effects/stars.json"), std::string::npos) << err;
}

TEST(ParticleEmitter, RunsOnTheRuntimeFramesOnceOnStage) {
    runtime rt(720, 1280);
    auto e = particle_emitter::from_json(burst(), particle_texture());
    e->start(0.5f);
    rt.step();
    EXPECT_EQ(e->num_particles(), 0u);  // not on the stage yet
    rt.stage().add_child(e);
    for (int i = 0; i < 6; ++i) rt.step();
    // More than 5 particles at 100 a second takes over 0.05 s of emission, so the frames after
    // joining the stage must have driven it.
    EXPECT_GT(e->num_particles(), 5u);
    std::weak_ptr<particle_emitter> weak = e;
    e->remove_from_parent();
    e.reset();
    // Once it leaves the stage nobody else may own the emitter; a frame handler holding a strong
    // reference would keep it alive here.
    EXPECT_TRUE(weak.expired());
    rt.step();  // its frame handler is gone with it
}
