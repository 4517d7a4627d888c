/*
 * Drives the one process-wide event bus through its public calls and judges it mainly by the order
 * of the lines that listeners append to a shared log. Listeners are registered on a channel, and a
 * send reaches them before it returns, which is why a send made inside a listener shows up in the
 * middle of the outer one. Since the bus and the global data outlive a test, the fixture resets
 * both before each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "events/EventCentral.hpp"
#include "events/GlobalObjects.hpp"

namespace {

class EventBus : public ::testing::Test {
protected:
    void SetUp() override {
        bus().reset();
        GlobalObjects::datos.clear();
    }
    // The listeners capture the fixture and locals of the test by reference, so they must be off
    // the bus before those are gone.
    void TearDown() override { bus().reset(); }
    static EventCentral& bus() { return EventCentral::getInstance(); }
    std::vector<std::string> log;
};

TEST_F(EventBus, GetInstanceIsAlwaysTheSameBusAndDirectConstructionFails) {
    EXPECT_EQ(&EventCentral::getInstance(), &EventCentral::getInstance());
    try {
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
        // The nested send carries another id, so the listener does not send again when it is
        // called for it and the recursion ends after one level.
        if (e.id_text() == "open_challenges") bus().send(ch, "go_open_challenges");
        if (e.id_text() == "open_challenges") log.push_back("first:after-nested");
    });
    bus().addEventListener(ch, [&](const ProjectEvent& e) { log.push_back("second:" + e.id_text()); });
    bus().send(ch, "open_challenges");
    EXPECT_EQ(
        log, (std::vector<std::string>{"first:open_challenges", "first:go_open_challenges", "second:go_open_challenges",
                                       "first:after-nested", "second:open_challenges"}));
}

TEST_F(EventBus, ListenerAddedDuringDispatchMissesThatEventAndHearsTheNext) {
    const std::string ch = ProjectEvent::SHARED_EVENT;
    // Without this flag the listener would register another one on the second send too.
    bool added = false;
    bus().addEventListener(ch, [&](const ProjectEvent& e) {
        log.push_back("a:" + e.id_text());
        if (!added) {
            added = true;
            bus().addEventListener(ch, [&](const ProjectEvent& e2) { log.push_back("late:" + e2.id_text()); });
        }
    });
    bus().send(ch, "one");
    bus().send(ch, "two");
    EXPECT_EQ(log, (std::vector<std::string>{"a:one", "a:two", "late:two"}));
}

TEST_F(EventBus, ListenersRunInRegistrationOrderAndOnlyForTheirChannel) {
    // The index is captured by value because it changes with each turn and is gone when the event
    // is sent; by reference the listeners could not report their own numbers.
    for (int i = 0; i < 3; ++i)
        bus().addEventListener(ProjectEvent::LIVES_EVENT,
                               [&, i](const ProjectEvent&) { log.push_back(std::to_string(i)); });
    bus().addEventListener(ProjectEvent::FLURRY, [&](const ProjectEvent&) { log.push_back("flurry"); });
    bus().send(ProjectEvent::LIVES_EVENT, "update_coins");
    EXPECT_EQ(log, (std::vector<std::string>{"0", "1", "2"}));
    // A channel nobody hears drops the event; open channel names are allowed.
    EXPECT_FALSE(bus().dispatchEvent(ProjectEvent("ProjectEvent.NATIVE_ALERT")));
}

TEST_F(EventBus, UnknownIdChangesNothing) {
    int handled = 0;
    bus().addEventListener(ProjectEvent::CHANGE_SCREEN, [&](const ProjectEvent& e) {
        if (e.id_text() == "open_home") ++handled;
    });
    GlobalObjects::datos.set("coins", 5);
    bus().send(ProjectEvent::CHANGE_SCREEN, "no_such_id");
    EXPECT_EQ(handled, 0);
    // SetUp emptied the data, so the one entry is the coins set above and the unknown id added
    // none.
    EXPECT_EQ(GlobalObjects::datos.size(), 1u);
}

TEST_F(EventBus, CopiedEventSharesTypeAndParams) {
    ProjectEvent e = ProjectEvent::make(ProjectEvent::LIVES_EVENT, "gana_coins", {{"gana", 50}});
    ProjectEvent copy = e;
    // The parameters are shared between the copies: writing 75 through the copy replaces the 50
    // that the original was made with.
    copy.params()["gana"] = 75;
    EXPECT_EQ(copy.type(), "ProjectEvent.LIVES_EVENT");
    EXPECT_EQ(e.param("gana"), engine::value(75));
    // A numeric id reads as its decimal text, as the path selector sends it.
    EXPECT_EQ(ProjectEvent::make(ProjectEvent::SET_PATH, 3).id_text(), "3");
}

}  // namespace
