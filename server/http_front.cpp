/*
 * Lets many connections share a fixed set of threads: one event thread accepts and reads, and pool
 * threads run requests through the library. An open connection is reading (event thread), serving
 * (queued for or held by one pool thread) or parked (no thread); its state under mutex_ and
 * one-shot epoll events pass it on. front_stream feeds the library the received bytes and gathers
 * its answer. A long poll parks by dropping that answer; its stored request is replayed later, so
 * the handler runs again from the top. bind comes before start, and stop ends the event thread
 * before the pool.
 */
#include "http_front.hpp"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/err.h>
#include <poll.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>

namespace cloud_service {

namespace {

// One message for every way the TLS setup can fail; it does not say which file was at fault.
cloud::cloud_error unusable_tls() {
    return cloud::error_of(cloud::failure_kind::unavailable, "cannot use the TLS certificate and private key");
}

// A request head longer than this is handed to the library, which refuses it.
constexpr std::size_t max_head_bytes = 16 * 1024;
// Both the longest sleep of the event loop and the pause between deadline checks, so a deadline is
// noticed roughly 100 ms late at worst.
constexpr int deadline_check_ms = 100;

std::string lowered(std::string_view s) {
    std::string out(s);
    // Through unsigned char, because tolower is undefined for the negative values a plain char may
    // hold.
    for (auto& ch : out) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return out;
}

// Kept within 0 to 1000: a deadline 5 seconds off gives 1000 and one in the past gives 0. Callers
// must loop and compare the clock themselves, as wait_for does.
int ms_until(front_clock::time_point t) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(t - front_clock::now()).count();
    return static_cast<int>(std::clamp<long long>(left, 0, 1000));
}

// The address and port of an IPv4 or IPv6 socket address; empty and 0 for any other.
void address_of(const sockaddr_storage& a, std::string& ip, int& port) {
    char text[INET6_ADDRSTRLEN] = {};
    port = 0;
    if (a.ss_family == AF_INET) {
        const auto* v4 = reinterpret_cast<const sockaddr_in*>(&a);
        ::inet_ntop(AF_INET, &v4->sin_addr, text, sizeof text);
        port = ntohs(v4->sin_port);
    } else if (a.ss_family == AF_INET6) {
        const auto* v6 = reinterpret_cast<const sockaddr_in6*>(&a);
        ::inet_ntop(AF_INET6, &v6->sin6_addr, text, sizeof text);
        port = ntohs(v6->sin6_port);
    }
    ip = text;
}

}  // namespace

// One client connection, held by shared_ptr. The buffers and the SSL object belong to whoever the
// state names: the event thread while reading, one pool thread while serving. The state and the
// flags that other threads set are changed under mutex_.
struct http_front::connection {
    // The usual round is reading, serving, reading. A long poll goes from serving to parked and
    // back to serving. Closed is final.
    enum class state { reading, serving, parked, closed };
    int fd = -1;
    std::string address;
    int port = 0;
    SSL* ssl = nullptr;
    // True from the start for plain http; accept_all clears it when TLS is on.
    bool handshaken = true;
    state st = state::reading;
    std::string in;  // received and not yet given to the library, from in_pos
    std::size_t in_pos = 0;
    std::string request;   // what the library read of the request under way: a parked poll is answered from it
    std::string out;       // the answer, sent in one piece
    bool started = false;  // the first bytes of a request have come
    bool partial = false;  // handed over before all its bytes came
    // While reading, the time by which a whole request must be there, or by which an idle
    // connection must send something.
    front_clock::time_point deadline;
    std::size_t served = 0;
    // A long poll.
    std::string poll_user;
    // watched: listed in polls_. woken: a message was announced while a thread was serving it.
    // must_answer: it may not park again. park: the handler asked to wait. has_poll_deadline: the
    // deadline of the first round is set and stays.
    bool watched = false, woken = false, must_answer = false, park = false, has_poll_deadline = false;
    // Parked after a look that found nothing, and not woken since: nothing new to look for.
    bool nothing_new = false;
    front_clock::time_point poll_deadline;

    ~connection() {
        // SSL_free comes first, while its descriptor is open. SSL_set_fd does not hand over
        // ownership, so the socket is closed here.
        if (ssl) SSL_free(ssl);
        if (fd >= 0) ::close(fd);
    }
};

// What a pool thread knows of the request it is running. nothing_new is a copy taken under the
// lock, so the handler can read it without one.
struct http_front::exchange {
    http_front* front;
    std::shared_ptr<connection> c;
    bool nothing_new = false;
};

namespace {

// Set by run just around the library call. It is how the functions a handler calls find their
// connection; on any other thread it is null, and they do nothing or answer false.
thread_local http_front::exchange* current = nullptr;

// Waits until `fd` has `events` or `deadline` passes.
bool wait_for(int fd, short events, front_clock::time_point deadline) {
    for (;;) {
        const int left = ms_until(deadline);
        pollfd p{fd, events, 0};
        const int n = ::poll(&p, 1, left);
        // Errors and hang-ups count as ready too; the read or write that follows finds out which
        // it was.
        if (n > 0) return true;
        if (n < 0 && errno == EINTR) continue;
        // ms_until gives at most a second, so a poll that timed out may still be well before the
        // deadline.
        if (n == 0 && front_clock::now() < deadline) continue;
        return false;
    }
}

// Reads what has arrived without waiting: bytes read, 0 when the peer has gone or failed,
// -1 when nothing more is there now.
long receive_some(http_front::connection& c, char* buf, std::size_t size);

// Sends all of `out` before `deadline`.
bool send_all(http_front::connection& c, const std::string& out, front_clock::time_point deadline) {
    std::size_t sent = 0;
    while (sent < out.size()) {
        if (c.ssl) {
            const int n = SSL_write(c.ssl, out.data() + sent, static_cast<int>(out.size() - sent));
            if (n > 0) {
                sent += static_cast<std::size_t>(n);
                continue;
            }
            const int e = SSL_get_error(c.ssl, n);
            if (e == SSL_ERROR_WANT_WRITE && wait_for(c.fd, POLLOUT, deadline)) continue;
            // TLS may have to read before it can go on writing, so the direction to wait for comes
            // from the library, not from what is being done.
            if (e == SSL_ERROR_WANT_READ && wait_for(c.fd, POLLIN, deadline)) continue;
            return false;
        }
        // With MSG_NOSIGNAL a client that has gone gives an error here and not a SIGPIPE, which
        // would end the process by default.
        const ssize_t n = ::send(c.fd, out.data() + sent, out.size() - sent, MSG_NOSIGNAL);
        if (n > 0) {
            sent += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && wait_for(c.fd, POLLOUT, deadline)) continue;
        return false;
    }
    return true;
}

long receive_some(http_front::connection& c, char* buf, std::size_t size) {
    if (c.ssl) {
        const int n = SSL_read(c.ssl, buf, static_cast<int>(size));
        if (n > 0) return n;
        const int e = SSL_get_error(c.ssl, n);
        // Wanting more input or room is "nothing now"; a TLS close or any other error counts as
        // the peer having gone.
        return e == SSL_ERROR_WANT_READ || e == SSL_ERROR_WANT_WRITE ? -1 : 0;
    }
    for (;;) {
        const ssize_t n = ::recv(c.fd, buf, size, 0);
        if (n > 0) return n;
        if (n == 0) return 0;
        if (errno == EINTR) continue;
        return errno == EAGAIN || errno == EWOULDBLOCK ? -1 : 0;
    }
}

// The library's view of one request on a connection: reads come from what the front has
// received (or, for a parked poll's answer, from the request as it was read), and the answer
// is gathered and sent in one piece, so it leaves in as few segments as it can.
class front_stream : public httplib::Stream {
public:
    // `replay` chooses the source: the stored request of a parked poll, or the bytes in `in`,
    // topped up from the socket until `read_deadline`.
    front_stream(http_front::connection& c, bool replay, front_clock::time_point read_deadline,
                 std::chrono::milliseconds write_timeout)
        : c_(c), replay_(replay), read_deadline_(read_deadline), write_timeout_(write_timeout) {}

    bool is_readable() const override { return replay_ ? replay_pos_ < c_.request.size() : c_.in_pos < c_.in.size(); }
    bool is_writable() const override { return true; }

    ssize_t read(char* ptr, size_t size) override {
        if (replay_) {
            const std::size_t n = std::min(size, c_.request.size() - replay_pos_);
            // A replay does not read on from the socket: what the library consumed the first time
            // is all it gets.
            if (n == 0) return -1;
            std::memcpy(ptr, c_.request.data() + replay_pos_, n);
            replay_pos_ += n;
            return static_cast<ssize_t>(n);
        }
        // Goes to the socket only when the buffer is used up, which for a request handed over
        // whole should not be needed to finish it.
        if (c_.in_pos == c_.in.size() && !fill()) return -1;
        const std::size_t n = std::min(size, c_.in.size() - c_.in_pos);
        std::memcpy(ptr, c_.in.data() + c_.in_pos, n);
        // Keeps a copy of each byte the library takes, so that a poll that parks can be run again
        // from exactly the same input.
        c_.request.append(ptr, n);
        c_.in_pos += n;
        return static_cast<ssize_t>(n);
    }

    ssize_t write(const char* ptr, size_t size) override {
        if (!c_.park) c_.out.append(ptr, size);  // a parked poll is answered later
        // Claims success even for a dropped answer, so the library sees a normal exchange and run
        // can tell a parked poll from a failed one.
        return static_cast<ssize_t>(size);
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        ip = c_.address;
        port = c_.port;
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override {
        sockaddr_storage a{};
        socklen_t len = sizeof a;
        ip.clear();
        port = 0;
        if (::getsockname(c_.fd, reinterpret_cast<sockaddr*>(&a), &len) != 0) return;
        address_of(a, ip, port);
    }
    socket_t socket() const override { return c_.fd; }

private:
    // The rest of a request that was handed over before all of it came, within its deadline.
    bool fill() {
        // A client waiting for "100 Continue" is told before its body is awaited.
        if (!c_.out.empty()) {
            if (!send_all(c_, c_.out, front_clock::now() + write_timeout_)) return false;
            c_.out.clear();
        }
        // Everything has been consumed, so the buffer starts afresh and does not grow with a long
        // body.
        if (c_.in_pos == c_.in.size()) c_.in.clear(), c_.in_pos = 0;
        char buf[16 * 1024];
        for (;;) {
            const long n = receive_some(c_, buf, sizeof buf);
            if (n > 0) {
                c_.in.append(buf, static_cast<std::size_t>(n));
                return true;
            }
            // Gives up when the peer has gone or the request's deadline passes; the library then
            // sees a failed read.
            if (n == 0 || !wait_for(c_.fd, POLLIN, read_deadline_)) return false;
        }
    }

    http_front::connection& c_;
    bool replay_;
    std::size_t replay_pos_ = 0;
    front_clock::time_point read_deadline_;
    std::chrono::milliseconds write_timeout_;
};

}  // namespace

// Gives the library the same limits the front works with. The idle time is cut to whole seconds,
// so 500 ms would become 0; max keeps it at 1.
http_front::http_front(routed_server& routes, front_limits limits) : routes_(routes), limits_(limits) {
    routes_.set_keep_alive_max_count(limits_.keep_alive_requests);
    routes_.set_keep_alive_timeout(
        std::max<time_t>(1, std::chrono::duration_cast<std::chrono::seconds>(limits_.idle_timeout).count()));
    routes_.set_payload_max_length(limits_.max_body_bytes);
}

// Threads and connections are gone before the TLS context is released.
http_front::~http_front() {
    stop();
    if (tls_) SSL_CTX_free(tls_);
}

// Call it before start: it swaps tls_ without taking the lock. A failure leaves an earlier context
// in place.
cloud::failure http_front::use_tls(const std::string& certificate_file, const std::string& private_key_file) {
    SSL_CTX* ctx = SSL_CTX_new(TLS_server_method());
    if (!ctx) return unusable_tls();
    SSL_CTX_set_min_proto_version(ctx, TLS1_2_VERSION);
    // Allows a write to be retried from another buffer address, as long as the content is the
    // same.
    SSL_CTX_set_mode(ctx, SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER);
    // Loading both files is not enough; the last test makes sure that the key belongs to the
    // certificate.
    if (SSL_CTX_use_certificate_chain_file(ctx, certificate_file.c_str()) != 1 ||
        SSL_CTX_use_PrivateKey_file(ctx, private_key_file.c_str(), SSL_FILETYPE_PEM) != 1 ||
        SSL_CTX_check_private_key(ctx) != 1) {
        // OpenSSL keeps errors in a queue per thread, and entries left there could be taken for
        // the result of a later call.
        ERR_clear_error();
        SSL_CTX_free(ctx);
        return unusable_tls();
    }
    if (tls_) SSL_CTX_free(tls_);
    tls_ = ctx;
    return std::nullopt;
}

cloud::result<int> http_front::bind(const std::string& host, int port) {
    addrinfo hints{}, *found = nullptr;
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE;
    const std::string service = std::to_string(port);
    if (::getaddrinfo(host.c_str(), service.c_str(), &hints, &found) != 0 || !found) {
        return cloud::result<int>::failed(cloud::failure_kind::unavailable,
                                          "cannot listen on " + host + ": no such address");
    }
    for (addrinfo* a = found; a && listen_fd_ < 0; a = a->ai_next) {
        // Non-blocking, because accept_all calls accept until nothing is left and would otherwise
        // hang the event thread.
        const int fd = ::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
        if (fd < 0) continue;
        const int yes = 1;
        ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        if (::bind(fd, a->ai_addr, a->ai_addrlen) == 0 && ::listen(fd, 4096) == 0)
            listen_fd_ = fd;
        else
            ::close(fd);
    }
    ::freeaddrinfo(found);
    if (listen_fd_ < 0) {
        return cloud::result<int>::failed(cloud::failure_kind::unavailable, "cannot listen on " + host + ":" + service);
    }
    // Asks the socket for its real port, which matters when port 0 let the system choose.
    sockaddr_storage a{};
    socklen_t len = sizeof a;
    ::getsockname(listen_fd_, reinterpret_cast<sockaddr*>(&a), &len);
    std::string ip;
    int bound = 0;
    address_of(a, ip, bound);
    return bound;
}

// Needs a successful bind before it, since the listening socket is registered here.
void http_front::start() {
    epoll_fd_ = ::epoll_create1(EPOLL_CLOEXEC);
    // Written once by stop, to get the event thread out of epoll_wait without waiting for its
    // timeout.
    wake_fd_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    epoll_event e{};
    e.events = EPOLLIN;
    e.data.fd = listen_fd_;
    ::epoll_ctl(epoll_fd_, EPOLL_CTL_ADD, listen_fd_, &e);
    e.data.fd = wake_fd_;
    ::epoll_ctl(epoll_fd_, EPOLL_CTL_ADD, wake_fd_, &e);
    started_ = true;
    for (int i = 0; i < limits_.threads; ++i) pool_.emplace_back([this] { pool_loop(); });
    events_ = std::thread([this] { event_loop(); });
}

// Ends in stages: the event thread, so nothing more is accepted or read; then the parked polls,
// which are told to answer; then the pool, once its queue is empty. A call without a start, or a
// second one, does nothing.
void http_front::stop() {
    if (!started_) return;
    started_ = false;
    stopping_ = true;
    const std::uint64_t one = 1;
    [[maybe_unused]] auto w = ::write(wake_fd_, &one, sizeof one);
    if (events_.joinable()) events_.join();
    {
        std::lock_guard lock(mutex_);
        std::vector<std::shared_ptr<connection>> parked;
        for (auto& [fd, c] : connections_)
            if (c->st == connection::state::parked) parked.push_back(c);
        // Queued before pool_done_ is set. Threads leave only when the queue is empty, so these
        // polls still get an answer.
        for (auto& c : parked) resume_locked(c, true);
        pool_done_ = true;
    }
    queued_.notify_all();
    for (auto& t : pool_) t.join();
    pool_.clear();
    std::lock_guard lock(mutex_);
    // The descriptors close as the last shared_ptr to each connection goes.
    for (auto& [fd, c] : connections_) c->st = connection::state::closed;
    connections_.clear();
    per_address_.clear();
    polls_.clear();
    queue_.clear();
    ::close(listen_fd_);
    ::close(epoll_fd_);
    ::close(wake_fd_);
    listen_fd_ = epoll_fd_ = wake_fd_ = -1;
}

// False outside a request, while stopping, or once a newer poll, the deadline or stop has said
// that this one must answer.
bool http_front::may_wait() {
    if (!current || current->front->stopping_) return false;
    std::lock_guard lock(current->front->mutex_);
    return !current->c->must_answer;
}

bool http_front::nothing_new() {
    return current && current->nothing_new;
}

// Call it before looking in the store. An announcement that comes during the look then finds the
// connection in polls_ and marks it woken.
void http_front::watch(const std::string& user) {
    if (!current) return;
    std::lock_guard lock(current->front->mutex_);
    current->front->watch_locked(current->c, user);
}

// Does not block. It sets a flag that front_stream::write and run act on.
void http_front::wait_until(front_clock::time_point deadline) {
    if (!current) return;
    auto& c = *current->c;
    c.park = true;
    // Kept from the first round: a poll with 30 seconds to wait that is woken in vain after 20 has
    // 10 left, not 30.
    if (!c.has_poll_deadline) c.poll_deadline = deadline, c.has_poll_deadline = true;
}

void http_front::watch_locked(const std::shared_ptr<connection>& c, const std::string& user) {
    if (c->watched) return;  // a poll looking again keeps its place
    c->watched = true;
    c->poll_user = user;
    auto& q = polls_[user];
    // Newest at the back, so the front is the one to give way.
    q.push_back(c);
    // With a limit of 4, a fifth poll pushes the first one out. If parked it is resumed to answer;
    // if a thread is serving it, the flag keeps run from parking it.
    while (q.size() > static_cast<std::size_t>(std::max(1, limits_.polls_per_user))) {
        auto oldest = q.front();
        q.pop_front();
        // Cleared first, so that leave_polls_locked, called through resume_locked, returns at once
        // and does not search this queue again.
        oldest->watched = false;
        if (oldest->st == connection::state::parked)
            resume_locked(oldest, true);
        else
            oldest->must_answer = true;
    }
}

void http_front::leave_polls_locked(connection& c) {
    if (!c.watched) return;
    c.watched = false;
    auto it = polls_.find(c.poll_user);
    if (it == polls_.end()) return;
    auto& q = it->second;
    q.erase(std::remove_if(q.begin(), q.end(), [&](const auto& p) { return p.get() == &c; }), q.end());
    // Drops the user's entry with the last poll, so polls_ holds just users who have one.
    if (q.empty()) polls_.erase(it);
}

// Takes a parked connection back to a pool thread. With must_answer it also leaves the list, as
// further announcements no longer matter to it; without, it keeps its place and may park again.
void http_front::resume_locked(const std::shared_ptr<connection>& c, bool must_answer) {
    c->st = connection::state::serving;
    if (must_answer) {
        c->must_answer = true;
        leave_polls_locked(*c);
    }
    dispatch_locked(c, task::resume);
}

void http_front::wake(const std::string& user) {
    std::lock_guard lock(mutex_);
    auto it = polls_.find(user);
    if (it == polls_.end()) return;
    const auto polls = it->second;  // resuming may change the list
    for (const auto& c : polls) {
        // Cleared even for a poll about to be resumed: a newer poll may tell it to answer before a
        // thread gets to it, and it must then look in the store, not reply that nothing came.
        c->nothing_new = false;
        if (c->st == connection::state::parked)
            resume_locked(c, false);
        else
            c->woken = true;
    }
}

void http_front::wake_all() {
    // The names are copied out first, because wake takes the same lock, which cannot be taken
    // twice.
    std::vector<std::string> users;
    {
        std::lock_guard lock(mutex_);
        for (const auto& [user, q] : polls_) users.push_back(user);
    }
    for (const auto& u : users) wake(u);
}

// The flag makes this harmless to repeat, so each way out of serving can call it without counting
// twice.
void http_front::release_partial_locked(connection& c) {
    if (c.partial) --partial_in_pool_, c.partial = false;
}

// The caller must hold the lock and have set the state to serving, so that nobody else takes up
// the connection while it is queued.
void http_front::dispatch_locked(std::shared_ptr<connection> c, task t) {
    queue_.emplace_back(std::move(c), t);
    queued_.notify_one();
}

void http_front::rearm(connection& c, unsigned events) {
    epoll_event e{};
    // One event and then silence until the next rearm: the event thread is not called for a
    // connection that a pool thread holds.
    e.events = events | EPOLLONESHOT;
    e.data.fd = c.fd;
    ::epoll_ctl(epoll_fd_, EPOLL_CTL_MOD, c.fd, &e);
}

// Takes the connection out of everything that counts or lists it. The state check makes a second
// call harmless, so the address count goes down once.
void http_front::close_locked(const std::shared_ptr<connection>& c) {
    if (c->st == connection::state::closed) return;
    c->st = connection::state::closed;
    leave_polls_locked(*c);
    release_partial_locked(*c);
    auto a = per_address_.find(c->address);
    if (a != per_address_.end() && --a->second <= 0) per_address_.erase(a);
    ::epoll_ctl(epoll_fd_, EPOLL_CTL_DEL, c->fd, nullptr);
    // Taken out while the caller still holds the connection and its descriptor is open, so a new
    // connection cannot get the same number while the entry stands.
    connections_.erase(c->fd);
    // The socket closes with the last holder of the connection.
}

// Whether the connection holds a whole request, by its framing: the head's end and the length
// the head gives its body. A head that asks for "100 Continue", a body sent in chunks or too
// long for the service are handed over at once, to a few threads only, to be read or refused
// within their deadline; the others wait here.
bool http_front::ready_locked(connection& c) {
    const std::string_view view(c.in.data() + c.in_pos, c.in.size() - c.in_pos);
    if (view.empty()) return false;
    const auto head_end = view.find("\r\n\r\n");
    bool partial = false;
    if (head_end == std::string_view::npos) {
        // The head is still coming; up to 16 KiB it may go on, within the connection's deadline.
        if (view.size() <= max_head_bytes) return false;
        partial = true;
    } else {
        const std::string head = lowered(view.substr(0, head_end));
        // A head that ends at offset 200 with a length of 50 needs 200 + 4 + 50 = 254 bytes before
        // the request counts as whole.
        std::size_t length = 0;
        // The leading newline ties the match to the start of a header line, so "x-content-length:"
        // is not taken for it. The 16 added below is the length of this text.
        if (auto at = head.find("\ncontent-length:"); at != std::string::npos) {
            std::size_t p = at + 16;
            while (p < head.size() && (head[p] == ' ' || head[p] == '\t')) ++p;
            std::from_chars(head.data() + p, head.data() + head.size(), length);
        }
        if (head.find("\ntransfer-encoding:") != std::string::npos || head.find("\nexpect:") != std::string::npos ||
            length > limits_.max_body_bytes)
            partial = true;
        else if (view.size() < head_end + 4 + length)
            return false;
    }
    if (partial) {
        // With 256 threads at most 64 may be held this way. Over that the connection stays in
        // reading, and check_deadlines asks again.
        if (partial_in_pool_ >= std::max(1, limits_.threads / 4)) return false;
        ++partial_in_pool_;
        c.partial = true;
    }
    return true;
}

// The one thread that accepts, reads and keeps time. It runs no handler, so a slow request does
// not hold it up.
void http_front::event_loop() {
    std::vector<epoll_event> events(1024);
    auto next_check = front_clock::now();
    while (!stopping_) {
        const int n = ::epoll_wait(epoll_fd_, events.data(), static_cast<int>(events.size()), deadline_check_ms);
        for (int i = 0; i < n && !stopping_; ++i) {
            const int fd = events[i].data.fd;
            if (fd == listen_fd_) {
                accept_all();
                continue;
            }
            // Its one purpose is to end the wait; the loop condition then sees stopping_.
            if (fd == wake_fd_) continue;
            std::shared_ptr<connection> c;
            {
                std::lock_guard lock(mutex_);
                auto it = connections_.find(fd);
                // Closed earlier in this batch or by a pool thread; the event is stale.
                if (it == connections_.end()) continue;
                c = it->second;
                // A parked connection is armed for hang-up alone, so an event here means the
                // client has gone and not that it sent more.
                if (c->st == connection::state::parked) {
                    // A waiting poll's client went away: nobody is left to answer.
                    close_locked(c);
                    continue;
                }
                // A pool thread has it, and its buffers must not be touched from here.
                if (c->st != connection::state::reading) continue;
            }
            readable(c);
        }
        // By the clock and not by the timeout, since under load epoll_wait returns early and would
        // put the checks off.
        if (front_clock::now() >= next_check) {
            check_deadlines();
            next_check = front_clock::now() + std::chrono::milliseconds(deadline_check_ms);
        }
    }
}

// Takes everyone who is waiting, until accept has no more to give.
void http_front::accept_all() {
    for (;;) {
        sockaddr_storage a{};
        socklen_t len = sizeof a;
        const int fd = ::accept4(listen_fd_, reinterpret_cast<sockaddr*>(&a), &len, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            if (errno == EINTR || errno == ECONNABORTED) continue;
            if (errno == EMFILE || errno == ENFILE)
                std::fprintf(stderr, "wendrake-cloud: out of file descriptors; refusing connections\n");
            return;
        }
        auto c = std::make_shared<connection>();
        c->fd = fd;
        address_of(a, c->address, c->port);
        std::lock_guard lock(mutex_);
        // Creates the entry with 0 for a new address; the refusal below removes it again, so
        // refused addresses leave nothing behind.
        auto& from_there = per_address_[c->address];
        if (connections_.size() >= static_cast<std::size_t>(limits_.connections) ||
            from_there >= limits_.connections_per_address) {
            if (from_there == 0) per_address_.erase(c->address);
            continue;  // closed as `c` goes: one address, or everyone, holds all it may
        }
        ++from_there;
        // An answer's headers and body must not wait for the client's delayed acknowledgement.
        const int yes = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
        if (tls_) {
            c->ssl = SSL_new(tls_);
            SSL_set_fd(c->ssl, fd);
            SSL_set_accept_state(c->ssl);
            c->handshaken = false;
        }
        // Covers the TLS handshake and the wait for the first byte; readable starts it afresh when
        // a request begins.
        c->deadline = front_clock::now() + limits_.request_deadline;
        connections_[fd] = c;
        epoll_event e{};
        e.events = EPOLLIN | EPOLLRDHUP | EPOLLONESHOT;
        e.data.fd = fd;
        ::epoll_ctl(epoll_fd_, EPOLL_CTL_ADD, fd, &e);
    }
}

// Moves a connection along as far as it goes without waiting. It works on the buffers without the
// lock, which holds because the state is reading and only the event thread serves that state.
void http_front::readable(const std::shared_ptr<connection>& c) {
    unsigned wanted = EPOLLIN | EPOLLRDHUP;
    bool gone = false;
    if (!c->handshaken) {
        const int r = SSL_do_handshake(c->ssl);
        if (r == 1) {
            c->handshaken = true;
        } else {
            const int e = SSL_get_error(c->ssl, r);
            // The handshake has something to send and the socket is full, so the next event asked
            // for is room to write, not input.
            if (e == SSL_ERROR_WANT_WRITE)
                wanted = EPOLLOUT;
            else if (e != SSL_ERROR_WANT_READ)
                gone = true;
            // The error queue belongs to the thread, which serves many connections: an error left
            // by this one could be read as another's.
            ERR_clear_error();
        }
    }
    // Not an else: request bytes may have come together with the end of the handshake, and waiting
    // for a new event could miss what TLS has already taken in.
    if (!gone && c->handshaken) {
        char buf[16 * 1024];
        // Enough for a whole request; more waits in the socket.
        while (c->in.size() - c->in_pos <= limits_.max_body_bytes + max_head_bytes) {
            const long n = receive_some(*c, buf, sizeof buf);
            if (n > 0) {
                c->in.append(buf, static_cast<std::size_t>(n));
                continue;
            }
            if (n == 0) gone = true;
            break;
        }
    }
    std::lock_guard lock(mutex_);
    if (gone) return close_locked(c);
    if (!c->started && c->in_pos < c->in.size()) {
        c->started = true;
        // Runs from the first byte and is not extended by later ones, so a request that trickles
        // in is still cut off.
        c->deadline = front_clock::now() + limits_.request_deadline;
    }
    if (ready_locked(*c)) {
        c->st = connection::state::serving;
        return dispatch_locked(c, task::serve);
    }
    rearm(*c, wanted);
}

// Runs on the event thread, like readable, so it may look into the buffers of reading connections.
void http_front::check_deadlines() {
    const auto now = front_clock::now();
    std::lock_guard lock(mutex_);
    // Gathered first and acted on after the loop, because closing erases from the map being
    // walked.
    std::vector<std::shared_ptr<connection>> late, due, ready;
    for (const auto& [fd, c] : connections_) {
        if (c->st == connection::state::reading) {
            if (now >= c->deadline)
                late.push_back(c);
            else if (c->started)
                ready.push_back(c);  // may have waited for a thread to read its body
        } else if (c->st == connection::state::parked && now >= c->poll_deadline) {
            due.push_back(c);
        }
    }
    for (auto& c : late) close_locked(c);
    // Told to answer. If nothing was announced since the last look, run reports nothing_new and
    // the handler replies without the database.
    for (auto& c : due) resume_locked(c, true);
    for (auto& c : ready)
        if (ready_locked(*c)) {
            c->st = connection::state::serving;
            dispatch_locked(c, task::serve);
        }
}

void http_front::pool_loop() {
    for (;;) {
        std::pair<std::shared_ptr<connection>, task> next;
        {
            std::unique_lock lock(mutex_);
            queued_.wait(lock, [this] { return !queue_.empty() || pool_done_; });
            // Empty after the wait means that pool_done_ is set. Work still queued is finished
            // before a thread leaves.
            if (queue_.empty()) return;
            next = std::move(queue_.front());
            queue_.pop_front();
        }
        run(std::move(next.first), next.second);
    }
}

// Serves a connection until it must wait for something, then gives it back to epoll. The loop goes
// round for a request already in the buffer and for a poll that was woken before it could park.
void http_front::run(std::shared_ptr<connection> c, task t) {
    exchange ex{this, c};
    for (;;) {
        const bool replay = t == task::resume;
        {
            std::lock_guard lock(mutex_);
            // Closed while it was in the queue; the shared_ptr kept the object alive until now.
            if (c->st == connection::state::closed) return;
            // True for a poll that must answer and has seen no announcement since its last look.
            ex.nothing_new = replay && c->must_answer && c->nothing_new;
            // Reset before the handler looks in the store, so an announcement during the look sets
            // `woken` again and is not lost.
            c->woken = c->nothing_new = false;
        }
        // A resumed poll needs the stored request, which is the input it is run from.
        if (!replay) c->request.clear();
        c->out.clear();
        front_stream strm(*c, replay, c->deadline, limits_.write_timeout);
        // Tells the library that no further request follows on this connection, by count or
        // because the front is stopping.
        const bool last = c->served + 1 >= limits_.keep_alive_requests || stopping_;
        bool closed = false;
        current = &ex;
        bool ok = routes_.serve_one(strm, last, closed);
        current = nullptr;
        ++c->served;
        if (c->park) {
            c->park = false;
            std::lock_guard lock(mutex_);
            release_partial_locked(*c);
            if (ok && !closed && c->st == connection::state::serving) {
                c->nothing_new = !c->woken;
                // Decided under the lock that wake takes: an announcement either came before and
                // is seen here, or comes after and finds the poll parked. Without that one lock it
                // could fall in between.
                if (c->woken || c->must_answer || stopping_) {
                    t = task::resume;
                    continue;
                }
                c->st = connection::state::parked;
                // Nothing is to be read during the wait; the one thing of interest is the client
                // going away.
                rearm(*c, EPOLLRDHUP);
                return;
            }
        }
        bool keep = ok && !closed && !last;
        {
            // The places are given up before the answer is sent, so a client that reads slowly
            // does not hold a partial slot or a place among the user's polls.
            std::lock_guard lock(mutex_);
            release_partial_locked(*c);
            leave_polls_locked(*c);
            c->must_answer = c->has_poll_deadline = false;
        }
        c->request.clear();
        // send_all stands first so that the answer goes out even when the connection is to be
        // closed after it. Sent without the lock, as it may take up to the write timeout.
        if (!c->out.empty()) keep = send_all(*c, c->out, front_clock::now() + limits_.write_timeout) && keep;
        c->out.clear();
        std::lock_guard lock(mutex_);
        if (!keep || c->st != connection::state::serving) return close_locked(c);
        if (c->in_pos == c->in.size()) c->in.clear(), c->in_pos = 0;
        // Bytes left over belong to a next request the client sent early, so it gets the request
        // deadline and not the idle one.
        c->started = c->in_pos < c->in.size();
        c->deadline = front_clock::now() + (c->started ? limits_.request_deadline : limits_.idle_timeout);
        // No event would come for a request that is already in the buffer, so it is served right
        // here.
        if (ready_locked(*c)) {
            t = task::serve;
            continue;
        }
        c->st = connection::state::reading;
        // Last, after the state is set and with the lock held: from here on the event thread may
        // take the connection.
        rearm(*c, EPOLLIN | EPOLLRDHUP);
        return;
    }
}

}  // namespace cloud_service
