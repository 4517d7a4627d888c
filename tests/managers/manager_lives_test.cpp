/*
 * Checks how manager_lives answers events on the shared bus, with a real manager_shared over an
 * in-memory store beside it. A remove_live event puts the new count into GlobalObjects::datos, has
 * it stored through save_lives and then announces it with update_lives. Two listeners note each
 * event together with the count stored at that moment, so one log shows both the order of the
 * events and that the save came first.
 */
#include "managers/manager_lives.hpp"

#include <gtest/gtest.h>

#include "engine/runtime.hpp"
#include "events/EventCentral.hpp"
#include "events/GlobalObjects.hpp"
#include "managers/manager_lives_ids.hpp"
#include "managers/manager_shared.hpp"
#include "managers/manager_shared_ids.hpp"

namespace {

struct lives : ::testing::Test {
    engine::runtime rt{720, 1280, std::make_shared<engine::manual_wall_clock>()};
    std::shared_ptr<manager_shared> shared;
    std::vector<std::string> log;

    void SetUp() override {
        bus().reset();
        GlobalObjects::datos.clear();
        shared = engine::make<manager_shared>(engine::kv_store::open_in_memory());
        rt.stage().add_child(shared);
        // Sent before manager_lives joins the stage, so the bag already holds the first-run count
        // of 6 by then.
        bus().send(ProjectEvent::SHARED_EVENT, manager_shared_ids::init_app);
        rt.stage().add_child(engine::make<manager_lives>());
        bus().addEventListener(ProjectEvent::SHARED_EVENT, [this](const ProjectEvent& e) {
            log.push_back(e.id_text() + " stored:" + shared->store().get(manager_lives_keys::lives).as_text());
        });
        bus().addEventListener(ProjectEvent::LIVES_EVENT, [this](const ProjectEvent& e) {
            log.push_back(e.id_text() + " stored:" + shared->store().get(manager_lives_keys::lives).as_text());
        });
    }
    void TearDown() override {
        bus().reset();
        GlobalObjects::datos.clear();
    }
    static EventCentral& bus() { return EventCentral::getInstance(); }
};

TEST_F(lives, EachGameStartTakesOneSavesItThenAnnouncesAndZeroIsTheFloor) {
    // The first event takes 6 to 5. The second 0 repeats the event at the floor, where the count
    // stays but the save and both announcements still happen.
    for (int want : {5, 4, 3, 2, 1, 0, 0}) {
        log.clear();
        bus().send(ProjectEvent::LIVES_EVENT, manager_lives_ids::remove_live);
        EXPECT_EQ(GlobalObjects::datos.get(manager_lives_keys::lives), engine::value(want));
        const std::string n = std::to_string(want);
        // The loggers listen after the managers, so the nested sends reach them first.
        EXPECT_EQ(log, (std::vector<std::string>{"save_lives stored:" + n, "update_lives stored:" + n,
                                                 "remove_live stored:" + n}));
    }
}

TEST_F(lives, InitLivesAnnouncesAndChangesNothing) {
    bus().send(ProjectEvent::LIVES_EVENT, manager_lives_ids::init_lives);
    EXPECT_EQ(log, (std::vector<std::string>{"update_lives stored:6", "init_lives stored:6"}));
    EXPECT_EQ(GlobalObjects::datos.get(manager_lives_keys::lives), engine::value(6));
}

TEST_F(lives, AGameStartsNormallyWithNoLivesLeft) {
    // Only the bag is set to 0 while the store still holds 6, so the 0 read from the store below
    // must have been written by the event itself.
    GlobalObjects::datos.set(manager_lives_keys::lives, 0);
    bus().send(ProjectEvent::LIVES_EVENT, manager_lives_ids::remove_live);
    EXPECT_EQ(GlobalObjects::datos.get(manager_lives_keys::lives), engine::value(0));
    EXPECT_EQ(shared->store().get(manager_lives_keys::lives), engine::value(0));
}

}  // namespace
