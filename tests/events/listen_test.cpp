/*
 * Checks that a listener registered through events::listen falls silent once its owner is gone,
 * with nobody unregistering it. Each test registers on one channel, sends, destroys the owner and
 * sends again; the log shows who still heard. The ways to name an owner are covered in turn: a
 * shared pointer, a lifetime member, and an object that finds its own shared pointer.
 */
#include "events/listen.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "events/EventCentral.hpp"

namespace {

// The ids of the test channel: no component answers them.
const char* const first = "1";
const char* const second = "2";

constexpr const char* channel = "test.LISTEN";

struct owner {
    std::vector<std::string>* log;
    std::string name;
    void hear(const ProjectEvent& e) { log->push_back(name + ":" + e.id_text()); }
};

// Calls start only once a shared_ptr owns the object: before that, as in the constructor,
// shared_from_this has nothing to return.
struct shared_owner : std::enable_shared_from_this<shared_owner> {
    std::vector<std::string>* log;
    explicit shared_owner(std::vector<std::string>* l) : log(l) {}
    void hear(const ProjectEvent& e) { log->push_back("shared:" + e.id_text()); }
    void start() { events::listen(channel, this, &shared_owner::hear); }
};

struct value_owner {
    std::vector<std::string>* log;
    events::lifetime life;
    void hear(const ProjectEvent& e) { log->push_back("value:" + e.id_text()); }
};

class Listen : public ::testing::Test {
protected:
    void SetUp() override { EventCentral::getInstance().reset(); }
    void TearDown() override { EventCentral::getInstance().reset(); }
    static void send(const char* id) { EventCentral::getInstance().send(channel, id); }
    std::vector<std::string> log;
};

TEST_F(Listen, ListenersHearInRegistrationOrderAndFallSilentWithTheirOwner) {
    auto a = std::make_shared<owner>(owner{&log, "a"});
    auto b = std::make_shared<owner>(owner{&log, "b"});
    events::listen(channel, a, &owner::hear);
    // The owner arrives as a parameter; capturing b in the lambda instead would keep it alive for
    // as long as the listener stays.
    events::listen(channel, b,
                   [](owner& o, const ProjectEvent& e) { o.log->push_back("lambda " + o.name + ":" + e.id_text()); });
    events::listen(channel, [this](const ProjectEvent& e) { log.push_back("free:" + e.id_text()); });

    send(first);
    // This is the last strong reference only if the registration kept none, so the missing "a:2"
    // proves that too.
    a.reset();
    send(second);
    EXPECT_EQ(log, (std::vector<std::string>{"a:1", "lambda b:1", "free:1", "lambda b:2", "free:2"}));
}

TEST_F(Listen, AnOwnerWithoutASharedPointerIsWatchedThroughItsLifetime) {
    std::optional<value_owner> v{value_owner{&log, {}}};
    // Registered on the object inside the optional, at its final address, not on the temporary it
    // was built from.
    events::listen(channel, *v, v->life, &value_owner::hear);
    send(first);
    v.reset();
    send(second);
    EXPECT_EQ(log, (std::vector<std::string>{"value:1"}));
}

TEST_F(Listen, AnOwnerThatReachesItsOwnPointerIsWatchedThroughIt) {
    auto o = std::make_shared<shared_owner>(&log);
    o->start();
    send(first);
    o.reset();
    send(second);
    EXPECT_EQ(log, (std::vector<std::string>{"shared:1"}));
}

TEST_F(Listen, ACopiedOwnerDoesNotKeepTheOriginalsListenersAlive) {
    auto original = std::make_unique<value_owner>(value_owner{&log, {}});
    events::listen(channel, *original, original->life, &value_owner::hear);
    // The copy is still alive at the send. If copying shared the lifetime, the listener would
    // count as live and be called on the destroyed original.
    value_owner copy = *original;
    original.reset();
    send(first);
    EXPECT_TRUE(log.empty());
}

}  // namespace
