#pragma once
// The one way a component hears the bus. Listeners are never removed, so each is tied to its
// owner through a weak reference and goes quiet once the owner is gone; registration order is
// kept, which matters on channels where the navigator must hear an event last.
//
//   events::listen(ProjectEvent::SELECT_FICHA, self, [](mc_aro& ring, const ProjectEvent& e) {...});
//   events::listen(ProjectEvent::TURN_BASED, self, &manager_multiplayer::handle);
//
// An owner that is not held by a shared_ptr (a value member, a singleton) keeps a
// `events::lifetime` member and passes it with itself.
#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>
#include <utility>

#include "events/EventCentral.hpp"

namespace events {

// A token that ends with its holder; listeners tied to it fall silent then.
class lifetime {
public:
    lifetime() : token_(std::make_shared<char>(0)) {}
    // A copied or moved owner is a new owner: it gets its own token.
    lifetime(const lifetime&) : lifetime() {}
    lifetime& operator=(const lifetime&) { return *this; }
    std::weak_ptr<void> watch() const { return token_; }

private:
    std::shared_ptr<void> token_;
};

namespace detail {
template <class Owner, class Fn>
void call(Owner& owner, Fn& fn, const ProjectEvent& e) {
    if constexpr (std::is_member_function_pointer_v<Fn>)
        (owner.*fn)(e);
    else
        fn(owner, e);
}
}  // namespace detail

// `fn` is called as fn(owner, event), or as owner.fn(event) for a member function pointer.
template <class Owner, class Fn>
void listen(std::string_view channel, const std::shared_ptr<Owner>& owner, Fn fn) {
    EventCentral::getInstance().addEventListener(
        channel, [weak = std::weak_ptr<Owner>(owner), fn = std::move(fn)](const ProjectEvent& e) mutable {
            if (auto o = weak.lock()) detail::call(*o, fn, e);
        });
}

// For an owner that reaches its own shared_ptr (a node, from its on_added_to_stage on):
//   events::listen(ProjectEvent::CHANGE_SCREEN, this, &zamp_home::on_command);
template <class Owner, class Fn>
void listen(std::string_view channel, Owner* owner, Fn fn) {
    listen(channel, std::static_pointer_cast<Owner>(owner->shared_from_this()), std::move(fn));
}

template <class Owner, class Fn>
void listen(std::string_view channel, Owner& owner, const lifetime& life, Fn fn) {
    EventCentral::getInstance().addEventListener(
        channel, [watch = life.watch(), o = &owner, fn = std::move(fn)](const ProjectEvent& e) mutable {
            if (!watch.expired()) detail::call(*o, fn, e);
        });
}

// For a handler that needs no owner (a free function or a stateless lambda): it hears the
// whole run.
template <class Fn>
void listen(std::string_view channel, Fn fn) {
    EventCentral::getInstance().addEventListener(channel, std::move(fn));
}

}  // namespace events
