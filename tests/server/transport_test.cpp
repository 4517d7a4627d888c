// The service's connections under bounded hostile loads on loopback: slow clients and one user's
// mass long polls leave everyone else served within a second, and a call on a kept-open
// connection is answered without waiting for the client's delayed acknowledgement. Each load
// runs against the real executable, stops by itself and closes every socket it opened.
#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "cloud/service_protocol.hpp"
#include "networked_form.hpp"
#include "service_harness.hpp"
#include "support/temp_dir.hpp"

namespace {

namespace proto = cloud::service_protocol;
using steady = std::chrono::steady_clock;

// A socket from `source` (a loopback address) to the service; -1 when it cannot connect.
int connect_from(const char* source, int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in from{}, to{};
    from.sin_family = to.sin_family = AF_INET;
    ::inet_pton(AF_INET, source, &from.sin_addr);
    ::inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
    to.sin_port = htons(static_cast<std::uint16_t>(port));
    if (::bind(fd, reinterpret_cast<sockaddr*>(&from), sizeof from) != 0 ||
        ::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

void send_text(int fd, const std::string& text) {
    [[maybe_unused]] auto n = ::send(fd, text.data(), text.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
}

// Reads until `text` holds a whole answer (its head and the body its length gives), the peer
// closes, or `limit` passes; whether a whole answer came.
bool read_answer(int fd, std::string& text, std::chrono::milliseconds limit) {
    const auto until = steady::now() + limit;
    for (;;) {
        if (auto head = text.find("\r\n\r\n"); head != std::string::npos) {
            const auto at = text.find("Content-Length: ");
            const std::size_t length = at == std::string::npos || at > head ? 0 : std::stoul(text.substr(at + 16));
            if (text.size() >= head + 4 + length) return true;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - steady::now()).count();
        pollfd p{fd, POLLIN, 0};
        if (left <= 0 || ::poll(&p, 1, static_cast<int>(left)) <= 0) return false;
        char buf[4096];
        const auto n = ::recv(fd, buf, sizeof buf, 0);
        if (n <= 0) return false;
        text.append(buf, static_cast<std::size_t>(n));
    }
}

std::string get_text(const std::string& target, const std::string& more_headers = "", bool keep = false) {
    return "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + more_headers + (keep ? "" : "Connection: close\r\n") +
           "\r\n";
}

// Whether a health check from `source` is answered 200 within a second, connecting included.
bool healthy_within_a_second(const char* source, int port) {
    const auto start = steady::now();
    const int fd = connect_from(source, port);
    if (fd < 0) return false;
    send_text(fd, get_text(proto::health_path));
    std::string text;
    const bool ok = read_answer(fd, text, std::chrono::milliseconds(1000)) && text.rfind("HTTP/1.1 200", 0) == 0;
    ::close(fd);
    return ok && steady::now() - start < std::chrono::seconds(1);
}

struct sockets {
    std::vector<int> fds;
    ~sockets() {
        for (int fd : fds)
            if (fd >= 0) ::close(fd);
    }
};

TEST(transport, SlowClientsFromOneAddressLeaveTheServiceToOthers) {
    test_support::temp_dir dir;
    server_test::scratch_database db;
    auto s = server_test::test_settings(db.url());
    s.connections_per_address = 64;
    server_test::service_process svc(s, dir.path());
    ASSERT_TRUE(healthy_within_a_second("127.0.0.2", svc.port()));

    // 300 connections that send a request's head one byte at a time, for three seconds.
    sockets slow;
    const std::string head = "GET /v1/health HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: ";
    for (int i = 0; i < 300; ++i) slow.fds.push_back(connect_from("127.0.0.1", svc.port()));
    int missed = 0, checks = 0;
    std::size_t sent = 0;
    const auto until = steady::now() + std::chrono::seconds(3);
    while (steady::now() < until) {
        for (int fd : slow.fds)
            if (fd >= 0) send_text(fd, std::string(1, sent < head.size() ? head[sent] : 'a'));
        ++sent;
        ++checks;
        if (!healthy_within_a_second("127.0.0.2", svc.port())) ++missed;
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    EXPECT_EQ(missed, 0) << "of " << checks << " health checks from another address while slow clients held theirs";
}

TEST(transport, ARequestThatDoesNotArriveInTimeIsClosedAtItsDeadline) {
    test_support::temp_dir dir;
    server_test::scratch_database db;
    server_test::service_process svc(server_test::test_settings(db.url()), dir.path());
    const int fd = connect_from("127.0.0.1", svc.port());
    ASSERT_GE(fd, 0);
    sockets held{{fd}};
    // A byte every half second would keep any per-read timeout waiting for ever.
    const auto start = steady::now();
    const std::string head = "GET /v1/health HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: ";
    bool closed = false;
    for (std::size_t i = 0; steady::now() - start < std::chrono::seconds(16) && !closed; ++i) {
        send_text(fd, std::string(1, i < head.size() ? head[i] : 'a'));
        pollfd p{fd, POLLIN, 0};
        char byte;
        if (::poll(&p, 1, 500) > 0) closed = ::recv(fd, &byte, 1, MSG_DONTWAIT) <= 0;
    }
    EXPECT_TRUE(closed) << "the service still waits for the rest of a request begun 16 s ago";
}

TEST(transport, OneUsersMassPollsLeaveTheServiceToOthers) {
    test_support::temp_dir dir;
    server_test::scratch_database db;
    auto s = server_test::test_settings(db.url());
    server_test::service_process svc(s, dir.path());
    server_test::creating_keeper keeper(svc.address(), s.application_key);
    const auto secret = keeper.secret_of("ann");
    ASSERT_TRUE(secret);
    httplib::Client c("127.0.0.1", svc.port());
    auto signed_in =
        c.Post(proto::session_path, {{proto::application_key_header, s.application_key}},
               nlohmann::json{{proto::user_field, "ann"}, {proto::secret_field, *secret}}.dump(), "application/json");
    ASSERT_TRUE(signed_in && signed_in->status == 200);
    const std::string token = nlohmann::json::parse(signed_in->body).value(proto::token_field, std::string());
    const std::string auth = std::string(proto::application_key_header) + ": " + s.application_key + "\r\n" +
                             proto::authorization_header + ": " + proto::bearer_prefix + token + "\r\n";

    // 300 polls of one user, each asking to wait 25 s, on connections of their own.
    sockets polls;
    const std::string poll = get_text(std::string(proto::pushes_path) + "?after=0&wait_ms=25000", auth, true);
    for (int i = 0; i < 300; ++i) {
        polls.fds.push_back(connect_from("127.0.0.1", svc.port()));
        if (polls.fds.back() >= 0) send_text(polls.fds.back(), poll);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    int missed = 0;
    for (int i = 0; i < 5; ++i) {
        if (!healthy_within_a_second("127.0.0.1", svc.port())) ++missed;
        const auto start = steady::now();
        const int fd = connect_from("127.0.0.1", svc.port());
        send_text(fd, get_text(std::string(proto::pushes_path) + "?after=0", auth));
        std::string text;
        if (!read_answer(fd, text, std::chrono::milliseconds(1000)) || text.rfind("HTTP/1.1 200", 0) != 0 ||
            steady::now() - start >= std::chrono::seconds(1))
            ++missed;
        ::close(fd);
    }
    EXPECT_EQ(missed, 0) << "of 10 calls while one user held 300 long polls";

    // A newer poll of the same user ends the oldest: all but a few have their answer by now.
    int answered = 0;
    for (int fd : polls.fds) {
        std::string text;
        answered += fd >= 0 && read_answer(fd, text, std::chrono::milliseconds(50));
    }
    EXPECT_GE(answered, 300 - s.polls_per_user - 5) << "polls still held for one user";
}

TEST(transport, ACallOnAKeptOpenConnectionIsAnsweredAtOnce) {
    test_support::temp_dir dir;
    server_test::scratch_database db;
    server_test::service_process svc(server_test::test_settings(db.url()), dir.path());
    const int fd = connect_from("127.0.0.1", svc.port());
    ASSERT_GE(fd, 0);
    sockets held{{fd}};
    std::vector<double> ms;
    for (int i = 0; i < 11; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));  // an idle client, as a player between taps
        const auto start = steady::now();
        send_text(fd, get_text(proto::health_path, "", true));
        std::string text;
        ASSERT_TRUE(read_answer(fd, text, std::chrono::seconds(2)));
        ms.push_back(std::chrono::duration<double, std::milli>(steady::now() - start).count());
    }
    std::sort(ms.begin(), ms.end());
    // A delayed acknowledgement costs about 40 ms on Linux; a loaded machine stays well under.
    EXPECT_LT(ms[ms.size() / 2], 20.0) << "median of 11 calls on one kept-open connection, in ms";
}

}  // namespace
