/*
 * Decides whether the machine is on a network by walking the system's interface list until one
 * entry fits; a failed query counts as not connected.
 */
#include "engine/services/platform_services.hpp"

#include <ifaddrs.h>
#include <net/if.h>

namespace engine {

bool interface_network_status::connected() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool up = false;
    for (ifaddrs* i = list; i && !up; i = i->ifa_next) {
        if (!i->ifa_addr) continue;
        const unsigned flags = i->ifa_flags;
        up = (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
    }
    freeifaddrs(list);
    return up;
}

}  // namespace engine
