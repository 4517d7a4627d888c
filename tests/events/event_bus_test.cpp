/*
 * Exercises the one process-wide event bus: who hears an event, in what order, and what a nested
 * send, a late listener or a throwing handler does to the rest. The tests register lambdas that
 * append to the fixture's log, send ids through the bus, then compare the whole log, so a missing,
 * extra or misplaced call fails alike. Bus and shared data outlive a single test, so the fixture
 * empties them around each one.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app_stage_wendrake_ids.hpp"
#include "display/elements/mc_lives_coins_ids.hpp"
#include "events/EventCentral.hpp"
#include "events/GlobalObjects.hpp"
#include "managers/manager_coins_ids.hpp"
#include "managers/manager_lives_ids.hpp"

namespace {

// Ids no component answers.
const char* const one = "one";
const char* const two = "two";
const char* const stranger = "no_such_id";

class EventBus : public ::testing::Test {
protected:
    // Both are global. The data must start empty too, because one test below expects exactly one
    // entry after adding its own.
    void SetUp() override {
        bus().reset();
        GlobalObjects::datos.clear();
    }
    // The listeners hold references to the fixture and to locals of the test body; dropping them
    // here keeps a later send from calling into destroyed objects.
    void TearDown() override { bus().reset(); }
    static EventCentral& bus() { return EventCentral::getInstance(); }
    std::vector<std::string> log;
};

TEST_F(EventBus, GetInstanceIsAlwaysTheSameBusAndDirectConstructionFails) {
    // Every component reaches the bus on its own: a listener added through one call hears what is
    // sent through another, and the bus another call returns holds that listener.
    int heard = 0;
    EventCentral::getInstance().addEventListener(ProjectEvent::LIVES_EVENT, [&](const ProjectEvent&) { ++heard; });
    EventCentral::getInstance().send(ProjectEvent::LIVES_EVENT, manager_lives_ids::remove_live);
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(EventCentral::getInstance().listener_count(ProjectEvent::LIVES_EVENT), 1u);
    try {
        // The constructor has to throw std::logic_error. Another exception type would pass this
        // catch by and fail the test as uncaught.
        EventCentral other;
        FAIL() << "direct construction must fail";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Error: instantiation failed; Use EventCentral.getInstance()");
    }
}

TEST_F(EventBus, NestedDispatchIsDeliveredWholeBeforeTheOuterDispatchMovesOn) {
    const std::string ch = ProjectEvent::CHANGE_SCREEN;
    bus().addEventListener(ch, [&](const ProjectEvent& e) {
        log.push_back("first:" + e.id_text());
        // The nested event has another id, so this listener does not send again when it hears it
        // and the recursion ends at depth two.
        if (e.id_text() == "open_challenges") bus().send(ch, app_stage_wendrake_ids::go_open_challenges);
        // Marks the moment the nested send returns: the second listener's nested entry must
        // already be in the log.
        if (e.id_text() == "open_challenges") log.push_back("first:after-nested");
    });
    bus().addEventListener(ch, [&](const ProjectEvent& e) { log.push_back("second:" + e.id_text()); });
    bus().send(ch, app_stage_wendrake_ids::open_challenges);
    EXPECT_EQ(
        log, (std::vector<std::string>{"first:open_challenges", "first:go_open_challenges", "second:go_open_challenges",
                                       "first:after-nested", "second:open_challenges"}));
}

TEST_F(EventBus, ListenerAddedDuringDispatchMissesThatEventAndHearsTheNext) {
    const std::string ch = ProjectEvent::SHARED_EVENT;
    bool added = false;
    bus().addEventListener(ch, [&](const ProjectEvent& e) {
        log.push_back("a:" + e.id_text());
        // The outer listener also hears "two"; without the flag it would add a second late
        // listener then.
        if (!added) {
            added = true;
            bus().addEventListener(ch, [&](const ProjectEvent& e2) { log.push_back("late:" + e2.id_text()); });
        }
    });
    bus().send(ch, one);
    bus().send(ch, two);
    EXPECT_EQ(log, (std::vector<std::string>{"a:one", "a:two", "late:two"}));
}

TEST_F(EventBus, ListenersRunInRegistrationOrderAndOnlyForTheirChannel) {
    // The index is captured by value, since the loop variable is gone by the time the event is
    // sent.
    for (int i = 0; i < 3; ++i)
        bus().addEventListener(ProjectEvent::LIVES_EVENT,
                               [&, i](const ProjectEvent&) { log.push_back(std::to_string(i)); });
    bus().addEventListener(ProjectEvent::FLURRY, [&](const ProjectEvent&) { log.push_back("flurry"); });
    bus().send(ProjectEvent::LIVES_EVENT, mc_lives_coins_ids::update_coins);
    EXPECT_EQ(log, (std::vector<std::string>{"0", "1", "2"}));
    // A channel nobody hears drops the event; open channel names are allowed.
    EXPECT_FALSE(bus().dispatchEvent(ProjectEvent("ProjectEvent.NATIVE_ALERT")));
}

TEST_F(EventBus, UnknownIdChangesNothing) {
    int handled = 0;
    bus().addEventListener(ProjectEvent::CHANGE_SCREEN, [&](const ProjectEvent& e) {
        if (e.id_text() == "open_home") ++handled;
    });
    // One known entry, so the size check shows an addition as well as a removal.
    GlobalObjects::datos.set(manager_coins_keys::coins, 5);
    bus().send(ProjectEvent::CHANGE_SCREEN, stranger);
    EXPECT_EQ(handled, 0);
    EXPECT_EQ(GlobalObjects::datos.size(), 1u);
}

TEST_F(EventBus, AHandlerThatThrowsStopsAloneAndTheOthersStillHear) {
    const std::string ch = ProjectEvent::CHANGE_SCREEN;
    bus().addEventListener(ch, [&](const ProjectEvent&) { log.push_back("before"); });
    bus().addEventListener(ch, [&](const ProjectEvent&) {
        // As a handler that reads a damaged record without looking at its type.
        (void)nlohmann::json(nullptr).get<std::string>();
        // Not reached: asking a null JSON value for a string throws a type_error.
        log.push_back("never");
    });
    bus().addEventListener(ch, [&](const ProjectEvent&) { log.push_back("after"); });
    ::testing::internal::CaptureStderr();
    // The dispatch still counts as heard although one of its three handlers threw.
    EXPECT_TRUE(bus().dispatchEvent(ProjectEvent::make(ch, "init_game")));
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(log, (std::vector<std::string>{"before", "after"}));
    EXPECT_NE(err.find("\"init_game\" on ProjectEvent.CHANGE_SCREEN stopped"), std::string::npos) << err;
}

TEST_F(EventBus, CopiedEventSharesTypeAndParams) {
    ProjectEvent e = ProjectEvent::make(ProjectEvent::LIVES_EVENT, "gana_coins", {{"gana", 50}});
    ProjectEvent copy = e;
    // The write goes through the copy and is read back through the original, 50 becoming 75: a
    // handler that changes the params of a copied event changes them for every holder.
    copy.params()["gana"] = 75;
    EXPECT_EQ(copy.type(), "ProjectEvent.LIVES_EVENT");
    EXPECT_EQ(e.param(manager_coins_fields::gana), engine::value(75));
    // A numeric id reads as its decimal text, as the path selector sends it.
    EXPECT_EQ(ProjectEvent::make(ProjectEvent::SET_PATH, 3).id_text(), "3");
}

}  // namespace
