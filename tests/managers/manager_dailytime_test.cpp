// The daily-prize clock.
#include "managers/manager_dailytime.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "managers/manager_dailytime_ids.hpp"
#include "managers/manager_shared_keys.hpp"
#include "support/harness.hpp"

namespace {

struct dailytime : ::testing::Test {
    test_support::harness h;
    void SetUp() override { h.stage().add_child(engine::make<manager_dailytime>()); }
    // Sends the question and reads the answer straight after it, so the manager has to write the
    // result before send() returns.
    double check() {
        EventCentral::getInstance().send(ProjectEvent::TIME_DAILY_EVENT, manager_dailytime_ids::check_time_daily);
        return h.datos().get_real(manager_dailytime_keys::time_trans);
    }
};

TEST_F(dailytime, TellsTheMillisecondsSinceTheStampAtOnce) {
    const double now = static_cast<double>(h.rt.now_ms());
    // The exact comparison works because the harness clock stands still until advance_ms moves it.
    h.datos().set(manager_shared_keys::time_save_lives, now - 1234.0);
    EXPECT_DOUBLE_EQ(check(), 1234.0);
    // The difference is not cut off at 0: a stamp 500 ms ahead gives -500, and 1000 ms later the
    // same stamp gives 500.
    h.datos().set(manager_shared_keys::time_save_lives, static_cast<std::int64_t>(now) + 500);  // a stamp in the future
    EXPECT_DOUBLE_EQ(check(), -500.0);
    h.clock->advance_ms(1000);
    EXPECT_DOUBLE_EQ(check(), 500.0);
}

TEST_F(dailytime, ABrokenStampGivesNoNumber) {
    // A text, an absent value and a NaN must each give NaN, not 0, which would read as a stamp
    // made just now.
    for (engine::value broken : {engine::value("yesterday"), engine::value(), engine::value(std::nan(""))}) {
        h.datos().set(manager_shared_keys::time_save_lives, broken);
        EXPECT_TRUE(std::isnan(check()));
    }
    // Other ids on the channel change nothing.
    h.datos().set(manager_dailytime_keys::time_trans, 7.0);
    const std::string stranger = "something_else";  // an id nobody answers
    // The 7 stored before this call would be overwritten if the manager answered an id that is not
    // its own.
    EventCentral::getInstance().send(ProjectEvent::TIME_DAILY_EVENT, stranger);
    EXPECT_DOUBLE_EQ(h.datos().get_real(manager_dailytime_keys::time_trans), 7.0);
}

}  // namespace
