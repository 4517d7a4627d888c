/*
 * Keeps the count of lives in the data bag: one message only announces it, the other takes a life,
 * has the count saved and then announces it.
 */
#include "managers/manager_lives.hpp"

#include <algorithm>

#include "events/EventCentral.hpp"
#include "events/GlobalObjects.hpp"
#include "events/listen.hpp"
#include "managers/manager_lives_ids.hpp"
#include "managers/manager_shared_ids.hpp"

void manager_lives::on_added_to_stage() {
    events::listen(ProjectEvent::LIVES_EVENT, &manager_lives::handle);
}

void manager_lives::handle(const ProjectEvent& e) {
    auto& bus = EventCentral::getInstance();
    const std::string id = e.id_text();
    if (id == manager_lives_ids::init_lives) {
        bus.send(ProjectEvent::LIVES_EVENT, manager_lives_ids::update_lives);
    } else if (id == manager_lives_ids::remove_live) {
        auto& datos = GlobalObjects::datos;
        // The floor holds the count at 0 when a life is taken from none; the save and the
        // announcement still follow.
        datos.set(manager_lives_keys::lives, std::max<std::int64_t>(0, datos.get_int(manager_lives_keys::lives) - 1));
        // Stored first, so that whoever hears the announcement finds the count on disk.
        bus.send(ProjectEvent::SHARED_EVENT, manager_shared_ids::save_lives);
        bus.send(ProjectEvent::LIVES_EVENT, manager_lives_ids::update_lives);
    }
}
