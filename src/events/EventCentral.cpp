#include "events/EventCentral.hpp"

#include <cstdio>
#include <exception>
#include <stdexcept>

EventCentral& EventCentral::getInstance() {
    static EventCentral instance{token{}};
    return instance;
}

EventCentral::EventCentral() {
    // The public constructor always throws; getInstance gets past it with the private token.
    throw std::logic_error("Error: instantiation failed; Use EventCentral.getInstance()");
}

void EventCentral::addEventListener(std::string_view type, handler h) {
    auto it = listeners_.find(type);
    // A std::string key is built only for a channel's first listener.
    if (it == listeners_.end()) it = listeners_.emplace(std::string(type), std::deque<handler>{}).first;
    it->second.push_back(std::move(h));
}

bool EventCentral::dispatchEvent(const ProjectEvent& event) {
    auto it = listeners_.find(event.type());
    if (it == listeners_.end()) return false;
    // Listeners registered while this dispatch runs first hear the next event.
    auto& list = it->second;
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count && i < list.size(); ++i) {
        // A handler that trips over a damaged document or record stops there; the game, the
        // other listeners of this event and the sender run on.
        try {
            list[i](event);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "wendrake: \"%s\" on %s stopped: %s\n", event.id_text().c_str(), event.type().c_str(),
                         e.what());
        }
    }
    return count > 0;
}

std::size_t EventCentral::listener_count(std::string_view type) const {
    auto it = listeners_.find(type);
    return it == listeners_.end() ? 0 : it->second.size();
}

void EventCentral::reset() {
    listeners_.clear();
}
