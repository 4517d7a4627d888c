#pragma once
// A channel's ids, each routed to what its owner does with it, through one table:
//
//   static const events::id_table<zamp_game_single> table{
//       {ids::bien, events::route<&zamp_game_single::bien>},
//       {ids::add, events::route<&zamp_game_single::add>},
//   };
//   events::dispatch(table, *this, e);
#include <string_view>
#include <type_traits>
#include <unordered_map>

#include "events/ProjectEvent.hpp"

namespace events {

template <class Owner>
using id_table = std::unordered_map<std::string_view, void (*)(Owner&, const ProjectEvent&)>;

namespace detail {
template <class>
struct owner_of;
template <class Owner, class... Args>
struct owner_of<void (Owner::*)(Args...)> {
    using type = Owner;
};
}  // namespace detail

// A member handler as a table entry, whether it takes the event or not.
template <auto handler>
void route(typename detail::owner_of<decltype(handler)>::type& owner, const ProjectEvent& e) {
    if constexpr (std::is_invocable_v<decltype(handler), decltype(owner), const ProjectEvent&>)
        (owner.*handler)(e);
    else
        (owner.*handler)();
}

// Runs the entry of the event's id, if the table has one, and says whether it had.
template <class Owner>
bool dispatch(const id_table<Owner>& table, Owner& owner, const ProjectEvent& e) {
    auto it = table.find(e.id_text());
    if (it == table.end()) return false;
    it->second(owner, e);
    return true;
}

}  // namespace events
