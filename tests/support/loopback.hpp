#pragma once
// What the service tests and the service bench both need to start the service on loopback: a
// port to give it, and the wait until it answers. Header only, so that the bench links no test
// framework for it.
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "cloud/service_protocol.hpp"

namespace loopback {

// A free loopback port, found by binding one.
inline int free_port() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) == 0)
        port = ntohs(a.sin_port);
    ::close(fd);
    return port;
}

// Whether something answers the health check on `port` within `patience`.
inline bool wait_until_serving(int port, std::chrono::milliseconds patience) {
    httplib::Client c("127.0.0.1", port);
    c.set_connection_timeout(std::chrono::milliseconds(200));
    const auto until = std::chrono::steady_clock::now() + patience;
    for (;;) {
        if (auto r = c.Get(cloud::service_protocol::health_path); r && r->status == 200) return true;
        if (std::chrono::steady_clock::now() >= until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

}  // namespace loopback
