/*
 * Answers a bus request by storing the milliseconds between a saved stamp and the present in the
 * data bag; no reply is sent, so the result is read from there.
 */
#include "managers/manager_dailytime.hpp"

#include <cmath>
#include <limits>

#include "engine/runtime.hpp"
#include "engine/time/clock.hpp"
#include "events/EventCentral.hpp"
#include "events/GlobalObjects.hpp"
#include "events/listen.hpp"
#include "managers/manager_dailytime_ids.hpp"
#include "managers/manager_shared_keys.hpp"

void manager_dailytime::on_added_to_stage() {
    events::listen(ProjectEvent::TIME_DAILY_EVENT, this, [](manager_dailytime& me, const ProjectEvent& e) {
        if (e.id_text() == manager_dailytime_ids::check_time_daily) me.check_time_daily();
    });
}

void manager_dailytime::check_time_daily() {
    auto& d = GlobalObjects::datos;
    // Falls back to the system clock when no runtime exists, so the check works without one.
    const double now = static_cast<double>(engine::runtime::exists() ? engine::runtime::current().now_ms()
                                                                     : engine::system_wall_clock{}.now_ms());
    const engine::value stamp = d.get(manager_shared_keys::time_save_lives);
    // A stamp of 2000 at time 5000 gives 3000; a stamp ahead of the clock gives a negative result.
    const double trans = stamp.is_number() && std::isfinite(stamp.as_real()) ? now - stamp.as_real()
                                                                             : std::numeric_limits<double>::quiet_NaN();
    d.set(manager_dailytime_keys::time_trans, trans);
}
