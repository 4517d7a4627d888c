// The pick burst and the pop burst.
#include <gtest/gtest.h>

#include "display/efectos/mc_ficha_burst.hpp"
#include "display/efectos/mc_sel_ficha.hpp"
#include "display/efectos/mc_sel_ficha_ids.hpp"
#include "display/elements/mc_ficha_physic_ids.hpp"
#include "support/fake_assets.hpp"
#include "support/harness.hpp"

namespace {

struct bursts_test : ::testing::Test {
    bursts_test() { test_support::install_fake_assets(); }
    void explode(float x, float y) {
        EventCentral::getInstance().send(ProjectEvent::EXPLODE_FICHA, mc_sel_ficha_ids::explode,
                                         {{mc_ficha_physic_fields::posX, x}, {mc_ficha_physic_fields::posY, y}});
    }
    int visible(const mc_sel_ficha& s) {
        int n = 0;
        for (auto& p : s.particles) n += p->visible();
        return n;
    }
    test_support::harness h;
};

}  // namespace

TEST_F(bursts_test, SecondPickRestartsEveryParticleAtTheNewPoint) {
    auto a = engine::make<mc_sel_ficha>(), b = engine::make<mc_sel_ficha>();
    h.stage().add_child(a);
    h.stage().add_child(b);
    ASSERT_EQ(a->particles.size(), 15u);
    EXPECT_EQ(visible(*a), 0);
    explode(100, 200);
    EXPECT_EQ(visible(*a), 15);
    h.seconds(0.4);
    explode(300, 500);
    for (auto* s : {a.get(), b.get()}) {
        EXPECT_FLOAT_EQ(s->x(), 300);
        EXPECT_FLOAT_EQ(s->y(), 500);
        for (auto& p : s->particles) {
            EXPECT_FLOAT_EQ(p->picture->x(), 0);
            EXPECT_FLOAT_EQ(p->picture->alpha(), 1);
            EXPECT_GE(p->picture->scale_x(), 0.05f);
            EXPECT_LT(p->picture->scale_x(), 0.35f);
        }
    }
    // Past the end of the first flight, the second still flies; it ends 0.8 s after its start.
    h.seconds(0.5);
    EXPECT_EQ(visible(*a), 15);
    for (auto& p : a->particles) {
        EXPECT_GT(p->picture->x(), 90);
        EXPECT_LE(p->picture->x(), 300);
    }
    h.seconds(0.35);
    EXPECT_EQ(visible(*a), 0);
    EXPECT_FALSE(a->touchable());
}

TEST_F(bursts_test, PopBurstFreesItselfAfterOneSecondAndAPauseHoldsIt) {
    auto holder = engine::make<engine::node>();
    h.stage().add_child(holder);
    auto pick = engine::make<mc_sel_ficha>();
    h.stage().add_child(pick);
    auto burst = engine::make<mc_ficha_burst>();
    burst->set_position(200, 300);
    holder->add_child(burst);
    burst->explotar(200, 300);
    explode(10, 10);  // a pick during the pop: each has its own particles
    ASSERT_EQ(burst->num_children(), 15u);
    h.seconds(0.5);
    h.rt.tweens().pause_all();
    h.seconds(10);
    EXPECT_EQ(burst->num_children(), 15u);
    EXPECT_FALSE(burst->done());
    h.rt.tweens().resume_all();
    h.seconds(0.35);
    // The flights are over; their particles let their pictures go.
    for (auto& p : burst->particles) EXPECT_EQ(p->picture, nullptr);
    EXPECT_FALSE(burst->done());
    h.seconds(0.2);
    EXPECT_TRUE(burst->done());
    EXPECT_EQ(burst->num_children(), 0u);
    EXPECT_FALSE(burst->visible());
    EXPECT_EQ(burst->parent(), holder.get());  // the empty layer stays until its holder goes
    // The shared ball texture still serves a new particle.
    auto again = engine::make<mc_ficha_burst>();
    holder->add_child(again);
    again->explotar(0, 0);
    EXPECT_NE(again->particles[0]->picture->Imagen->get_texture(), nullptr);
}
