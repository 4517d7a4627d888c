#pragma once
// The process-wide event bus. Delivery is synchronous, depth-first and in registration order;
// listeners stay for the whole run.
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/bag.hpp"
#include "events/ProjectEvent.hpp"

class EventCentral {
public:
    using handler = std::function<void(const ProjectEvent&)>;

    static EventCentral& getInstance();

    // Fails with the bus's own message: the one instance is reached through getInstance.
    EventCentral();
    EventCentral(const EventCentral&) = delete;
    EventCentral& operator=(const EventCentral&) = delete;

    void addEventListener(std::string_view type, handler h);
    // Senders ignore the result; it says whether any listener heard the event.
    bool dispatchEvent(const ProjectEvent& event);

    // Shorthand for the common send: a channel, an id and optional fields.
    void send(std::string_view type, engine::value id, engine::record more = {}) {
        dispatchEvent(ProjectEvent::make(std::string(type), std::move(id), std::move(more)));
    }

    std::size_t listener_count(std::string_view type) const;
    // Only for tests: the game never removes a listener.
    void reset();

private:
    struct token {};
    explicit EventCentral(token) {}
    // A deque keeps each handler in place while later registrations grow the list mid-dispatch.
    std::unordered_map<std::string, std::deque<handler>, engine::string_hash, std::equal_to<>> listeners_;
};
