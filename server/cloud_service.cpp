/*
 * Turns a settings file into a running service and answers its HTTP paths. read_settings parses,
 * refuse_to_start judges the values, and start asks it before touching the database. start then
 * builds the pool, the store, the tokens and the front in that order, since the store uses the
 * pool and the handlers use what came before them. Handlers check the application key first, then
 * the session where one is needed, before they ask the store. Waiting push polls park in
 * http_front, and a listener thread wakes them when the database announces a message.
 */
#include "cloud_service.hpp"

#include <httplib.h>
#include <poll.h>
#include <sys/resource.h>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "cloud/cloud_request.hpp"
#include "cloud/match_rules.hpp"
#include "cloud/service_protocol.hpp"
#include "cloud_service_keys.hpp"
#include "http_front.hpp"
#include "pg_cloud_store.hpp"
#include "pg_connection.hpp"
#include "session_tokens.hpp"

namespace cloud_service {

namespace proto = cloud::service_protocol;
namespace keys = cloud_service_keys;
using cloud::failure_kind;

namespace {

// 64 KiB, or 65536 bytes. start hands it to the front, which uses it both as the library's payload
// limit and to bound what it buffers for a connection.
constexpr std::size_t max_body_bytes = 64 * 1024;
// Counted in bytes of the text. refuse_to_start spells the same number out in its message, so the
// two change together.
constexpr std::size_t min_secret_key_chars = 32;

// Milliseconds since the Unix epoch. The constructor falls back to this clock when it is given
// none, so token expiry follows the wall clock.
std::int64_t system_ms() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void reply(httplib::Response& res, int status, const nlohmann::json& body) {
    res.status = status;
    // Compact output. Text that is not valid UTF-8 gets replacement characters; with the default
    // handler dump would throw and the answer would be lost.
    res.set_content(body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), "application/json");
}

// Failures leave as the JSON form of a failed outcome, so a client reads the kind and the message
// from the body and not just the status.
void fail(httplib::Response& res, int status, failure_kind kind, const std::string& why) {
    reply(res, status, cloud::to_json(cloud::outcome::failed(kind, why)));
}

// Finds an operation by comparing names over the enum's values from 0 through send_push. This
// relies on the values being contiguous and send_push being the last: an operation added after it
// would not be found here.
std::optional<cloud::operation> operation_named(const std::string& name) {
    for (int i = 0; i <= static_cast<int>(cloud::operation::send_push); ++i)
        if (name == cloud::operation_name(static_cast<cloud::operation>(i))) return static_cast<cloud::operation>(i);
    return std::nullopt;
}

// Takes the whole text or nothing: "-1" gives -1, while "", "12x", "+5", " 5" and a number too
// large for 64 bits give nothing.
std::optional<std::int64_t> whole_number(const std::string& s) {
    std::int64_t n = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return n;
}

cloud::cloud_error bad_settings(std::string why) {
    return cloud::error_of(failure_kind::invalid_argument, std::move(why));
}

// An absent key leaves `out` as it was, which is how the defaults in service_settings survive. A
// value that cannot be converted, null for a text included, is reported under the setting's name.
template <typename T>
cloud::failure read_field(const nlohmann::json& j, const char* name, T& out) {
    auto it = j.find(name);
    if (it == j.end()) return std::nullopt;
    try {
        out = it->get<T>();
        return std::nullopt;
    } catch (const nlohmann::json::exception&) {
        return bad_settings(std::string("the setting ") + name + " has the wrong type");
    }
}

}  // namespace

bool loopback_host(const std::string& host) {
    return host == "localhost" || host == "::1" || host.rfind("127.", 0) == 0;
}

// Checks the form of the settings only: a missing secret or a thread count of 0 passes here and is
// caught by refuse_to_start.
cloud::result<service_settings> read_settings(const std::string& path) {
    std::ifstream in(path);
    if (!in) return bad_settings("cannot read the settings file '" + path + "'");
    std::stringstream text;
    text << in.rdbuf();
    // Parsing without exceptions gives a discarded value on a syntax error. That is not an object
    // either, so both cases end in the next line's message.
    const auto j = nlohmann::json::parse(text.str(), nullptr, false);
    if (!j.is_object()) return bad_settings("the settings file '" + path + "' is not a JSON object");
    service_settings s;
    std::string listen;
    // The list is built in full before the loop starts, so every field is read; the first failure
    // in list order is the one returned.
    for (auto e :
         {read_field(j, keys::database_url, s.database_url), read_field(j, keys::listen, listen),
          read_field(j, keys::tls_certificate, s.tls_certificate),
          read_field(j, keys::tls_private_key, s.tls_private_key), read_field(j, keys::secret_key, s.secret_key),
          read_field(j, keys::application_key, s.application_key), read_field(j, keys::threads, s.threads),
          read_field(j, keys::database_connections, s.database_connections),
          read_field(j, keys::pushes_per_minute, s.pushes_per_minute),
          read_field(j, keys::connections_per_address, s.connections_per_address),
          read_field(j, keys::polls_per_user, s.polls_per_user)})
        if (e) return *e;
    if (!listen.empty()) {
        // The last colon, because an IPv6 address has colons of its own: "[::1]:8443" splits into
        // "[::1]" and 8443.
        const auto colon = listen.rfind(':');
        auto port = colon == std::string::npos ? std::nullopt : whole_number(listen.substr(colon + 1));
        // Port 0 is let through; bind then takes a free port and reports which one.
        if (!port || *port < 0 || *port > 65535) return bad_settings("the setting listen is not host:port");
        s.listen_host = listen.substr(0, colon);
        // The brackets belong to the host:port notation, not to the address: "[::1]" becomes
        // "::1", the form that loopback_host compares with.
        if (s.listen_host.size() > 2 && s.listen_host.front() == '[' && s.listen_host.back() == ']')
            s.listen_host = s.listen_host.substr(1, s.listen_host.size() - 2);
        s.listen_port = static_cast<int>(*port);
    }
    return s;
}

// The checks run in order and the first one that fails gives the reason, so later ones may build
// on earlier ones.
std::string refuse_to_start(const service_settings& s) {
    if (s.secret_key.size() < min_secret_key_chars)
        return "the setting secret_key is missing or shorter than 32 characters; the service signs sessions with it";
    if (s.application_key.empty()) return "the setting application_key is missing";
    if (s.database_url.empty()) return "the setting database_url is missing";
    // True when exactly one of the two is given.
    if (s.tls_certificate.empty() != s.tls_private_key.empty())
        return "give both tls_certificate and tls_private_key, or neither";
    // Certificate and key are both present or both absent by now, so looking at the certificate is
    // enough to know whether TLS is on.
    if (s.tls_certificate.empty() && !loopback_host(s.listen_host))
        return "plain http is served on a loopback address only; give tls_certificate and tls_private_key";
    // The front lets max(1, threads / 4) threads be held by requests still arriving, so with two
    // threads one is left for the others.
    if (s.threads < 2 || s.database_connections < 1 || s.pushes_per_minute < 1 || s.connections_per_address < 1 ||
        s.polls_per_user < 1)
        return "threads must be at least 2, database_connections, pushes_per_minute, connections_per_address and "
               "polls_per_user at least 1";
    return {};
}

// The request handlers, with what they share.
struct service::routes {
    // Not owned. The handlers run on the front's threads, and the service's destructor stops those
    // before its members go.
    service& s;

    // The caller a valid session token proves: "" when the request carries none that is valid,
    // nothing when the database could not tell (the caller is not unknown then, only unchecked).
    std::optional<std::string> caller(const httplib::Request& req) {
        const auto auth = req.get_header_value(proto::authorization_header);
        const std::string prefix = proto::bearer_prefix;
        // rfind from position 0 tests for a prefix without searching further. A header that is
        // absent or uses another scheme counts as no session, not as an error.
        if (auth.rfind(prefix, 0) != 0) return std::string();
        // The token is verified first, so one that fails costs no database query.
        auto proven = s.tokens_->verify(auth.substr(prefix.size()), s.now_ms_());
        if (!proven) return std::string();
        // A good token is not enough: the store must also confirm that the epoch signed into it at
        // sign-in is still alive for this user.
        auto alive = s.store_->session_alive(proven->user, proven->epoch);
        if (!alive) return std::nullopt;
        if (!*alive) return std::string();
        return proven->user;
    }
    // The signed-in caller, or "" after answering 401 (no valid session) or 503 (the database
    // failed).
    std::string signed_in(const httplib::Request& req, httplib::Response& res) {
        // Both failures return "" with the answer already written, so a handler has just one thing
        // to test before it returns.
        auto user = caller(req);
        if (!user) {
            unavailable(res);
            return {};
        }
        if (user->empty()) not_signed_in(res);
        return *user;
    }

    static void unavailable(httplib::Response& res) {
        fail(res, 503, failure_kind::unavailable, "the cloud store failed");
    }

    // Each of the four handlers calls this before it parses a body or asks the database. On false
    // the 403 is already written and the handler must simply return.
    bool application_key_ok(const httplib::Request& req, httplib::Response& res) {
        if (same_secret(req.get_header_value(proto::application_key_header), s.settings_.application_key)) return true;
        fail(res, 403, failure_kind::refused, "this is not a client of this service");
        return false;
    }

    void not_signed_in(httplib::Response& res) { fail(res, 401, failure_kind::refused, "sign in first"); }

    // Nothing means that a 400 has been written. Invalid JSON and JSON that is not an object, such
    // as an array, are treated alike.
    std::optional<nlohmann::json> body(const httplib::Request& req, httplib::Response& res) {
        auto j = nlohmann::json::parse(req.body, nullptr, false);
        if (!j.is_object()) {
            fail(res, 400, failure_kind::invalid_argument, "the request is not a JSON object");
            return std::nullopt;
        }
        // Before anything copies or writes it out: both walk the value recursively.
        if (!cloud::nested_within(j, cloud::max_request_depth)) {
            fail(res, 400, failure_kind::invalid_argument, "the request is nested too deeply");
            return std::nullopt;
        }
        return j;
    }

    // A text field of a request body: "" when it is absent, nothing (after answering 400) when
    // it is there with another type.
    static std::optional<std::string> text_field(const nlohmann::json& j, const char* name, httplib::Response& res) {
        auto it = j.find(name);
        if (it == j.end()) return std::string();
        // A field that is there but null ends here as well; it is not taken for absent.
        if (!it->is_string()) {
            fail(res, 400, failure_kind::invalid_argument, std::string(name) + " must be a text");
            return std::nullopt;
        }
        return it->get<std::string>();
    }

    // Runs one named operation. Key, body and operation name are checked before the session,
    // because checking the session may cost a query and the operation decides whether a session is
    // needed.
    void call(const httplib::Request& req, httplib::Response& res) {
        if (!application_key_ok(req, res)) return;
        auto j = body(req, res);
        if (!j) return;
        // contains is asked first, since operator[] on a non-const object would insert a missing
        // key.
        auto op = j->contains(proto::op_field) && (*j)[proto::op_field].is_string()
                      ? operation_named((*j)[proto::op_field].get<std::string>())
                      : std::nullopt;
        if (!op) return fail(res, 400, failure_kind::invalid_argument, "no such call");
        auto who = caller(req);
        // A failed lookup is answered 503 and not 401, so a database outage does not tell clients
        // that their session is gone.
        if (!who) return unavailable(res);
        // Without an idempotency header the key is "", and without arguments the store gets an
        // empty object.
        cloud::request r{*op, *who, req.get_header_value(proto::idempotency_key_header),
                         j->value(proto::args_field, nlohmann::json::object())};
        // create_user is the one operation open to a caller without a session, as a new user has
        // none yet. Tested before the next line moves the request away.
        if (r.caller.empty() && *op != cloud::operation::create_user) return not_signed_in(res);
        const store_answer a = s.store_->execute(std::move(r));
        reply(res, a.result.ok ? 200 : proto::status_for(a.result.error.kind), cloud::answer_json(a));
    }

    // Signs a user in: the store checks the secret and returns the user's current epoch, which
    // goes into the token and is compared again by caller on later requests.
    void session(const httplib::Request& req, httplib::Response& res) {
        if (!application_key_ok(req, res)) return;
        auto j = body(req, res);
        if (!j) return;
        const auto user_field = text_field(*j, proto::user_field, res);
        if (!user_field) return;
        const auto secret_field = text_field(*j, proto::secret_field, res);
        if (!secret_field) return;
        const std::string& user = *user_field;
        const std::string& secret = *secret_field;
        // Absent fields came back as "" from text_field, so this covers missing and empty alike.
        if (user.empty() || secret.empty())
            return fail(res, 400, failure_kind::invalid_argument, "a sign-in names a user and their secret");
        auto epoch = s.store_->check_secret(user, secret);
        if (!epoch) {
            const auto& e = epoch.error();
            // A wrong secret is answered 401, as a missing session is; other kinds take the status
            // the protocol gives them.
            return fail(res, e.kind == failure_kind::refused ? 401 : proto::status_for(e.kind), e.kind, e.message);
        }
        // With the default session_ms of 43200000 (12 hours) a clock at 1000000 gives 44200000.
        // The same number is signed into the token and told to the client.
        const std::int64_t expires = s.now_ms_() + s.settings_.session_ms;
        reply(res, 200,
              {{"ok", true},
               {proto::token_field, s.tokens_->sign({user, *epoch, expires})},
               {proto::expires_at_field, expires}});
    }

    // Runs once for an ordinary poll and again, from the top, each time a parked poll is resumed.
    // It must therefore change nothing in the store and take all it needs from the request.
    void pushes(const httplib::Request& req, httplib::Response& res) {
        if (!application_key_ok(req, res)) return;
        // Its caller was proven and its messages looked for when it began to wait: thousands of
        // polls at their deadline cost the database nothing.
        if (http_front::nothing_new())
            return reply(res, 200, {{"ok", true}, {proto::messages_field, nlohmann::json::array()}});
        // On a poll that was woken the session is checked again, so one that ended during the wait
        // gets no messages.
        const std::string user = signed_in(req, res);
        if (user.empty()) return;
        // An absent `after` reads as "", which is no number, and is answered 400; an absent wait
        // means 0, an immediate answer.
        auto after = whole_number(req.get_param_value(proto::after_field));
        auto wait = req.has_param(proto::wait_ms_field) ? whole_number(req.get_param_value(proto::wait_ms_field))
                                                        : std::optional<std::int64_t>(0);
        if (!after || !wait || *wait < 0) return fail(res, 400, failure_kind::invalid_argument, "after and wait_ms");
        // Before any message: where this device's messages begin.
        if (*after < 0) {
            auto last = s.store_->last_push_sequence(user);
            if (!last) return unavailable(res);
            return reply(
                res, 200,
                {{"ok", true}, {proto::messages_field, nlohmann::json::array()}, {proto::push_sequence_field, *last}});
        }
        // Capped at the protocol's longest wait. A resumed poll computes a later time here, but
        // wait_until keeps the deadline of the first round.
        const auto deadline = std::chrono::steady_clock::now() +
                              std::chrono::milliseconds(std::min<std::int64_t>(*wait, proto::max_wait_ms));
        // Watched before the look, so a message announced between the look and the wait wakes it.
        const bool may_wait = *wait > 0 && http_front::may_wait();
        if (may_wait) http_front::watch(user);
        const auto found = s.store_->pushes_after(user, *after);
        if (!found) return unavailable(res);
        if (found->empty() && may_wait && std::chrono::steady_clock::now() < deadline) {
            // Parked without a thread; answered when a message to this user is announced, at
            // the deadline, or when a newer poll of this user takes its place.
            http_front::wait_until(deadline);
            return reply(res, 200, {{"ok", true}, {proto::messages_field, nlohmann::json::array()}});
        }
        nlohmann::json list = nlohmann::json::array();
        for (const auto& m : *found)
            list.push_back({{proto::sequence_field, m.sequence},
                            {proto::text_field, m.text},
                            {proto::sent_at_field, m.sent_at_ms}});
        reply(res, 200, {{"ok", true}, {proto::messages_field, std::move(list)}});
    }

    // The session is proven before the body is parsed. Unlike at sign-in, emptiness is not tested
    // here: an absent field reaches the store as "".
    void switch_user(const httplib::Request& req, httplib::Response& res) {
        if (!application_key_ok(req, res)) return;
        const std::string user = signed_in(req, res);
        if (user.empty()) return;
        auto j = body(req, res);
        if (!j) return;
        const auto new_user = text_field(*j, proto::user_field, res);
        if (!new_user) return;
        const auto new_secret = text_field(*j, proto::secret_field, res);
        if (!new_secret) return;
        auto o =
            s.store_->switch_user(user, req.get_header_value(proto::idempotency_key_header), *new_user, *new_secret);
        reply(res, o.ok ? 200 : proto::status_for(o.error.kind), cloud::to_json(o));
    }
};

// Does no input or output, so constructing a service cannot fail on the database or the network;
// that is left to start.
service::service(service_settings settings, std::function<std::int64_t()> now_ms)
    : settings_(std::move(settings)), now_ms_(now_ms ? std::move(now_ms) : system_ms) {}

// Harmless after an explicit stop, which makes a second one return early, and after a start that
// failed halfway.
service::~service() {
    stop();
}

// Steps that can fail come before the threads start, so a false return leaves no thread running.
bool service::start(std::string& error) {
    error = refuse_to_start(settings_);
    if (!error.empty()) return false;
    pool_ = std::make_unique<pg_pool>(settings_.database_url, settings_.database_connections);
    store_ = std::make_unique<pg_cloud_store>(*pool_, now_ms_, store_limits{settings_.pushes_per_minute});
    tokens_ = std::make_unique<session_tokens>(settings_.secret_key);
    // Creating the schema is also the first use of the database, so a bad URL or an unreachable
    // server is reported here.
    if (auto e = store_->create_schema()) {
        error = e->message;
        return false;
    }
    front_limits limits;
    limits.threads = settings_.threads;
    limits.connections_per_address = settings_.connections_per_address;
    limits.polls_per_user = settings_.polls_per_user;
    limits.max_body_bytes = max_body_bytes;
    // Every open connection is a file descriptor; the rest are kept for the database and the files.
    if (rlimit files{}; ::getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur != RLIM_INFINITY) {
        // With a limit of 1024 files and 16 database connections, 80 are set aside and at most 944
        // connections are accepted. A limit below what is set aside still leaves 1.
        const auto spare = static_cast<rlim_t>(settings_.database_connections) + 64;
        limits.connections = static_cast<int>(std::min<rlim_t>(static_cast<rlim_t>(limits.connections),
                                                               files.rlim_cur > spare ? files.rlim_cur - spare : 1));
    }
    http_ = std::make_unique<routed_server>();
    front_ = std::make_unique<http_front>(*http_, limits);
    // Done before the front starts, because a connection is given TLS at the moment it is
    // accepted.
    if (!settings_.tls_certificate.empty()) {
        if (auto e = front_->use_tls(settings_.tls_certificate, settings_.tls_private_key)) {
            error = e->message;
            return false;
        }
    }
    // Shared by the four handler functions, which keep it alive as long as the server holds them.
    auto r = std::make_shared<routes>(routes{*this});
    http_->Post(proto::call_path, [r](const auto& req, auto& res) { r->call(req, res); });
    http_->Post(proto::session_path, [r](const auto& req, auto& res) { r->session(req, res); });
    http_->Get(proto::pushes_path, [r](const auto& req, auto& res) { r->pushes(req, res); });
    http_->Post(proto::switch_path, [r](const auto& req, auto& res) { r->switch_user(req, res); });
    http_->Get(proto::health_path, [](const auto&, auto& res) { reply(res, 200, {{"ok", true}}); });
    // An exception that leaves a handler becomes a JSON 500 without its text, so nothing internal
    // is told to the client.
    http_->set_exception_handler([](const auto&, auto& res, std::exception_ptr) {
        fail(res, 500, failure_kind::unavailable, "the service failed");
    });
    auto port = front_->bind(settings_.listen_host, settings_.listen_port);
    if (!port) {
        error = port.error().message;
        return false;
    }
    // The bound port, which differs from the setting when that was 0.
    port_ = *port;
    // May run before the front does: waking touches the list of waiting polls under the front's
    // lock, and that list is still empty.
    listening_ = std::thread([this] { listen_for_pushes(); });
    front_->start();
    return true;
}

// Holds one database connection that listens for announcements and turns them into wake-ups. Any
// pg_error drops the connection, and the outer loop makes a new one.
void service::listen_for_pushes() {
    while (!stopping_) {
        try {
            // A connection of its own, not one of the pool's, because LISTEN belongs to the
            // connection and this one is held for as long as it works.
            pg_connection c(settings_.database_url);
            c.exec(std::string("LISTEN ") + pg_cloud_store::push_channel);
            // Whatever was stored while nobody listened is found by the polls' next look.
            front_->wake_all();
            while (!stopping_) {
                pollfd p{c.socket(), POLLIN, 0};
                // The 250 ms limit is what lets the loop notice stopping_ when no message comes.
                // An interrupted poll just goes round again.
                if (::poll(&p, 1, 250) < 0) continue;
                // Each announcement names its recipient: only that user's polls look again.
                for (const auto& user : c.notifications()) front_->wake(user);
            }
        } catch (const pg_error& e) {
            std::fprintf(stderr, "wendrake-cloud: listening for messages: %s; trying again\n", e.what());
            // One second between attempts, slept in tenths so that stop is held up by about 100 ms
            // at most.
            for (int i = 0; i < 10 && !stopping_; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    }
}

// The lock is held throughout, so a second caller waits until the first has finished and then
// returns at once.
void service::stop() {
    std::unique_lock guard(stop_mutex_);
    if (stopped_) return;
    stopped_ = true;
    stopping_ = true;
    // The listener goes first: it calls into the front, which must still be there and serving.
    if (listening_.joinable()) listening_.join();
    if (front_) front_->stop();
    idle_ = true;
    // Told under the lock: the waiter cannot return, and the service be destroyed, before the
    // signal is out.
    idle_changed_.notify_all();
}

void service::wait() {
    std::unique_lock guard(stop_mutex_);
    // The condition is tested before sleeping too, so a stop that finished earlier does not leave
    // the caller waiting.
    idle_changed_.wait(guard, [this] { return idle_; });
}

}  // namespace cloud_service
