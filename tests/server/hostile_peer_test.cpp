// The networked service against a hostile peer and a failing database: requests nested past any
// use, fields of the wrong type, a blank name in the switch, a database that stops while a turn
// is stored, and bursts of messages that the limits must hold however they are spread.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#include "cloud/cloud_model.hpp"
#include "cloud/match_rules.hpp"
#include "cloud_forms.hpp"
#include "networked_form.hpp"
#include "pg_connection.hpp"

namespace {

using namespace cloud_test;
using cloud::failure_kind;
namespace f = cloud::match_fields;
namespace proto = cloud::service_protocol;
const std::string db = cloud::database_name;
const std::string matches = cloud::matches_collection;

// An empty token or key leaves its header out altogether, so a case can send a request with no
// identity.
httplib::Headers headers(const std::string& app_key, const std::string& token = "", const std::string& key = "") {
    httplib::Headers h{{proto::application_key_header, app_key}};
    if (!token.empty()) h.emplace(proto::authorization_header, std::string(proto::bearer_prefix) + token);
    if (!key.empty()) h.emplace(proto::idempotency_key_header, key);
    return h;
}

// Returns an empty string when there is no answer, when the status is not 200 and when the body
// holds no token, so callers need only test for emptiness.
std::string sign_in(httplib::Client& c, const std::string& app_key, const std::string& user,
                    const std::string& secret) {
    auto r =
        c.Post(proto::session_path, headers(app_key),
               nlohmann::json{{proto::user_field, user}, {proto::secret_field, secret}}.dump(), "application/json");
    if (!r || r->status != 200) return {};
    return nlohmann::json::parse(r->body).value(proto::token_field, std::string());
}

// Devices of one service, each signed in as the user it acts for.
struct devices_of {
    explicit devices_of(const server_test::local_service& svc)
        : app_key(svc.settings().application_key),
          keeper(std::make_shared<server_test::creating_keeper>(svc.address(), app_key)),
          address(svc.address()) {}
    // A user's client is made on first use and kept, so later calls act as the same device. The
    // reference stays good as more users are added, since the map holds pointers.
    cloud::http_cloud_client& as(const std::string& user) {
        auto& c = clients[user];
        if (!c) {
            cloud::http_cloud_client::options o;
            o.address = address;
            o.application_key = app_key;
            o.secrets = keeper;
            // Every client posts its answers to the one queue that call() waits on, so calls made
            // through call() run one at a time.
            o.deliver = queue.poster();
            o.push_wait = std::chrono::milliseconds(0);
            o.request_timeout = std::chrono::milliseconds(5000);
            c = std::make_unique<cloud::http_cloud_client>(o);
            c->set_user(user);
        }
        return *c;
    }
    result call(const std::function<void(cloud::result_handler)>& start) { return await(queue, start); }
    // A token for raw HTTP requests sent beside the user's client, got with the secret the keeper
    // holds for that user.
    std::string token(const std::string& user) {
        httplib::Client c(address);
        return sign_in(c, app_key, user, *keeper->secret_of(user));
    }

    // Declared ahead of keeper, whose construction reads it: members are built in the order they
    // are declared.
    std::string app_key;
    std::shared_ptr<server_test::creating_keeper> keeper;
    std::string address;
    // Declared before clients and so destroyed after them, because their deliver functions come
    // from this queue.
    cloud::answer_queue queue;
    std::map<std::string, std::unique_ptr<cloud::http_cloud_client>> clients;
};

// A loopback TCP relay between the service and PostgreSQL that can be cut: every relayed
// connection is closed and new ones are closed at once, as when the database stops.
class database_relay {
public:
    explicit database_relay(int target_port) : target_(target_port) {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        // The port stays 0, so the kernel picks a free one at bind, and getsockname writes it back
        // into this address.
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        const int yes = 1;
        ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        socklen_t len = sizeof a;
        // A relay that cannot listen would leave every case below talking to nothing.
        if (::bind(listener_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
            ::getsockname(listener_, reinterpret_cast<sockaddr*>(&a), &len) != 0 || ::listen(listener_, 64) != 0)
            ADD_FAILURE() << "the database relay cannot listen on loopback: " << std::strerror(errno);
        port_ = ntohs(a.sin_port);
        // Started last, as run() needs the listener to be ready.
        thread_ = std::thread([this] { run(); });
    }
    // The loop sees the flag after at most one poll of 20 ms. The join has to come before the
    // closing, since until then the thread still uses the listener and the pairs.
    ~database_relay() {
        stopping_ = true;
        thread_.join();
        ::close(listener_);
        for (auto& [a, b] : pairs_) ::close(a), ::close(b);
    }
    int port() const { return port_; }
    // Only sets the flag. The relay thread acts on it after its next poll, which waits no longer
    // than 20 ms, and checks it before it relays what that poll found.
    void cut(bool c) { cut_ = c; }

private:
    // All relaying happens on this one thread, so pairs_ needs no lock: while it runs, other
    // threads reach it only through the two atomic flags.
    void run() {
        while (!stopping_) {
            // Slot 0 is the listener and pair k takes slots 2k + 1 and 2k + 2. The table is built
            // anew on each pass because pairs come and go.
            std::vector<pollfd> fds{{listener_, POLLIN, 0}};
            for (auto& [a, b] : pairs_) fds.push_back({a, POLLIN, 0}), fds.push_back({b, POLLIN, 0});
            ::poll(fds.data(), fds.size(), 20);
            if (cut_) {
                for (auto& [a, b] : pairs_) ::close(a), ::close(b);
                pairs_.clear();
            }
            if (fds[0].revents & POLLIN) {
                const int in = ::accept(listener_, nullptr, nullptr);
                // During a cut the kernel still completes the connection, as the listener stays
                // open; closing it at once shows the service a database that hangs up.
                if (in >= 0 && cut_) {
                    ::close(in);
                } else if (in >= 0) {
                    const int out = ::socket(AF_INET, SOCK_STREAM, 0);
                    sockaddr_in t{};
                    t.sin_family = AF_INET;
                    t.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
                    t.sin_port = htons(static_cast<std::uint16_t>(target_));
                    if (::connect(out, reinterpret_cast<sockaddr*>(&t), sizeof t) == 0) {
                        // A pair is kept only when both sides are connected; if the database
                        // refuses, both sockets are closed and the service sees its connection
                        // end.
                        pairs_.emplace_back(in, out);
                    } else {
                        ::close(in), ::close(out);
                    }
                }
                continue;  // the table of pairs changed
            }
            // The sockets polled above were closed by the cut, so their entries in fds must not be
            // used to look up a pair.
            if (cut_) continue;
            for (std::size_t i = 1; i < fds.size(); ++i) {
                // POLLHUP and POLLERR count too, so that a side that hung up is read, gives 0 or
                // an error, and is cleared away.
                if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
                // Slots 3 and 4 both give pair 1, since (3 - 1) / 2 and (4 - 1) / 2 are 1.
                auto& pair = pairs_[(i - 1) / 2];
                const int from = fds[i].fd, to = from == pair.first ? pair.second : pair.first;
                char buf[16384];
                const ssize_t n = ::read(from, buf, sizeof buf);
                // A read of 0 is an orderly close; that, an error or a short send ends both
                // directions. MSG_NOSIGNAL makes a send to a closed peer return an error, where
                // SIGPIPE would end the whole test program.
                if (n <= 0 || ::send(to, buf, static_cast<std::size_t>(n), MSG_NOSIGNAL) != n) {
                    ::close(pair.first), ::close(pair.second);
                    pairs_.erase(pairs_.begin() + static_cast<std::ptrdiff_t>((i - 1) / 2));
                    // The erase has shifted the later pairs, so the remaining slots of fds no
                    // longer match them; the next pass polls a fresh table.
                    break;
                }
            }
        }
    }

    int target_, port_ = 0, listener_ = -1;
    std::atomic<bool> stopping_{false}, cut_{false};
    std::vector<std::pair<int, int>> pairs_;
    std::thread thread_;
};

// Puts another port into a database URL and keeps the rest: "host:5432/t_1a" with 6000 becomes
// "host:6000/t_1a". The URL must name its port and have its last slash after it.
std::string through(const std::string& url, int port) {
    const auto colon = url.rfind(':'), slash = url.rfind('/');
    return url.substr(0, colon + 1) + std::to_string(port) + url.substr(slash);
}

// Reads the digits between the last colon and the last slash, so "host:5432/t_1a" gives 5432. It
// expects the same shape of URL as through().
int port_of(const std::string& url) {
    const auto colon = url.rfind(':'), slash = url.rfind('/');
    return std::stoi(url.substr(colon + 1, slash - colon - 1));
}

TEST(hostile_peer, ARequestNestedPastTheBoundIsRefusedAndTheServiceServesOn) {
    server_test::local_service svc;
    devices_of d(svc);
    const std::string token = d.token("ann");
    ASSERT_FALSE(token.empty());
    httplib::Client c(svc.address());
    // As many closing brackets as opening ones make this well-formed JSON, so a refusal is about
    // depth and not about syntax.
    std::string deep_doc(20000, '[');
    deep_doc += std::string(20000, ']');
    const struct {
        const char* what;
        std::string body;
    } cases[] = {
        {"a call nested 20000 deep", R"({"op": "find", "args": )" + deep_doc + "}"},
        {"a document with a field nested 20000 deep",
         R"({"op": "insert", "args": {"db": "GLIMORA", "collection": "glimora_matches", "doc": {"x": )" + deep_doc +
             "}}}"},
    };
    for (const auto& k : cases) {
        // The application key and the token are good, so a 400 can only be about the body.
        auto r = c.Post(proto::call_path, headers(d.app_key, token, "deep-1"), k.body, "application/json");
        ASSERT_TRUE(r) << k.what;
        EXPECT_EQ(r->status, 400) << k.what << ": " << r->body;
    }
    // A document a few levels past the model's is refused as well, by the store's own rule.
    nlohmann::json doc = new_match("ann");
    nlohmann::json nest = 1;
    // The arrays alone reach max_document_depth, and the document that holds them adds one level
    // more.
    for (int i = 0; i < cloud::max_document_depth; ++i) nest = nlohmann::json::array({nest});
    doc["extra"] = nest;
    auto r = d.call([&](auto h) { d.as("ann").insert(db, matches, doc, h); });
    EXPECT_EQ(r.kind(), failure_kind::invalid_argument) << kind_name(r);
    EXPECT_EQ(c.Get(proto::health_path)->status, 200);
}

TEST(hostile_peer, AStoredDocumentTooDeepToReadLeavesItsPlaceInThePageToTheNext) {
    server_test::local_service svc;
    devices_of d(svc);
    // Stored before documents were held to a depth, and the oldest waiting match of all.
    auto deep = new_match("mallory");
    nlohmann::json nest = 1;
    for (int i = 0; i < 100; ++i) nest = nlohmann::json::array({nest});
    deep["extra"] = nest;
    // Written by SQL because an insert through the service would go through its depth rule.
    cloud_service::pg_connection conn(svc.database_url());
    // The one parameter fills both body, as jsonb, and body_text, and a created_at of 0 makes the
    // row older than the match ann inserts next.
    conn.exec(
        "INSERT INTO documents (id, collection, doc_key, created_at, body, body_text)"
        " VALUES ('deep-1', 'glimora_matches', NULL, 0, $1::jsonb, $1)",
        {deep.dump()});
    auto made = d.call([&](auto h) { d.as("ann").insert(db, matches, new_match("ann"), h); });
    ASSERT_TRUE(made.ok) << made.error.message;
    auto open = cloud::random_open_match_query("bo");
    auto found = d.call([&](auto h) { d.as("bo").find(db, matches, open.where, open.options, h); });
    ASSERT_TRUE(found.ok) << kind_name(found) << ": " << found.error.message;
    // The deep match must neither fail the find nor come back in it: the single document is ann's.
    ASSERT_EQ(found.answer.documents.size(), 1u);
    EXPECT_EQ(found.id(), made.id());
}

TEST(hostile_peer, WrongTypesInSignInAndSwitchAre400AndABlankSwitchNameIsRefused) {
    server_test::local_service svc;
    devices_of d(svc);
    const std::string token = d.token("ann");
    ASSERT_FALSE(token.empty());
    httplib::Client c(svc.address());
    // A secret of proper type for the cases where another field is the wrong one, so that each
    // body has a single fault.
    const std::string secret(64, 'a');
    const struct {
        const char* what;
        const char* path;
        nlohmann::json body;
    } cases[] = {
        {"a sign-in whose user is a number",
         proto::session_path,
         {{proto::user_field, 7}, {proto::secret_field, secret}}},
        {"a sign-in whose secret is an object",
         proto::session_path,
         {{proto::user_field, "ann"}, {proto::secret_field, {{"a", 1}}}}},
        {"a switch whose user is a list",
         proto::switch_path,
         {{proto::user_field, {1}}, {proto::secret_field, secret}}},
        {"a switch whose secret is a number",
         proto::switch_path,
         {{proto::user_field, "fb_1"}, {proto::secret_field, 5}}},
        {"a switch to a blank name", proto::switch_path, {{proto::user_field, "   "}, {proto::secret_field, secret}}},
    };
    for (const auto& k : cases) {
        auto r = c.Post(k.path, headers(d.app_key, token, "switch-1"), k.body.dump(), "application/json");
        ASSERT_TRUE(r) << k.what;
        EXPECT_EQ(r->status, 400) << k.what << ": " << r->body;
    }
    cloud_service::pg_connection conn(svc.database_url());
    // The refusals must leave nothing behind either. btrim strips the spaces, so a user stored as
    // three blanks would be counted.
    EXPECT_EQ(conn.exec("SELECT count(*) FROM users WHERE btrim(name) = ''").number(0, 0), 0);
}

TEST(hostile_peer, ADeletedUsersNameIsNotMadeAgainByAnyone) {
    server_test::local_service svc;
    devices_of d(svc);
    // The insert makes ann a known user with a match before the name is deleted.
    ASSERT_TRUE(d.call([&](auto h) { d.as("ann").insert(db, matches, new_match("ann", "bo"), h); }).ok);
    ASSERT_TRUE(d.call([&](auto h) { d.as("ann").delete_user("ann", h); }).ok);
    // Another device asks for the name, by creation and by the switch.
    httplib::Client c(svc.address());
    // Sent without a token, as from a device that has no user yet.
    const nlohmann::json create{{proto::op_field, "create_user"},
                                {proto::args_field,
                                 {{"name", "ann"},
                                  {"password", "pw-123456"},
                                  {"email", "ann@example.org"},
                                  {proto::secret_field, std::string(64, 'b')}}}};
    auto made = c.Post(proto::call_path, headers(d.app_key, "", "create-again"), create.dump(), "application/json");
    ASSERT_TRUE(made);
    EXPECT_EQ(made->status, 409) << made->body;
    // The switch needs a signed-in caller, so bo, who still exists, asks to become ann.
    const std::string bo = d.token("bo");
    auto switched =
        c.Post(proto::switch_path, headers(d.app_key, bo, "switch-ann"),
               nlohmann::json{{proto::user_field, "ann"}, {proto::secret_field, std::string(64, 'c')}}.dump(),
               "application/json");
    ASSERT_TRUE(switched);
    EXPECT_NE(switched->status, 200) << switched->body;
    // Neither of the secrets offered may open a session, which shows that the refused requests did
    // not create the user after all.
    EXPECT_EQ(sign_in(c, d.app_key, "ann", std::string(64, 'b')), "");
    EXPECT_EQ(sign_in(c, d.app_key, "ann", std::string(64, 'c')), "");
}

TEST(hostile_peer, ADatabaseThatStopsDuringAnEndWriteIs503AndTheTurnIsStoredOnceAfter) {
    const std::string direct = server_test::admin_url();
    ASSERT_FALSE(direct.empty());
    // Declared before the service, so the relay is destroyed after it and outlives the connections
    // that run through it.
    std::unique_ptr<database_relay> relay;
    server_test::local_service svc({}, [&](cloud_service::service_settings& s) {
        // The real port has to be read before the next line replaces it with the relay's.
        relay = std::make_unique<database_relay>(port_of(s.database_url));
        s.database_url = through(s.database_url, relay->port());
    });
    devices_of d(svc);
    auto made = d.call([&](auto h) { d.as("ann").insert(db, matches, new_match("ann", "bo", 4), h); });
    ASSERT_TRUE(made.ok) << made.error.message;
    const std::string id = made.id();
    // The token and the first call by bo's client are made while the database still answers, so
    // that the failures below come from the write and the poll themselves.
    const std::string bo = d.token("bo");
    ASSERT_FALSE(bo.empty());
    ASSERT_TRUE(d.call([&](auto h) { d.as("bo").find(db, matches, cloud::equals(f::player_2_id, "bo"), {}, h); }).ok);

    relay->cut(true);
    httplib::Client c(svc.address());
    const nlohmann::json end{
        {proto::op_field, "update_by_id"},
        {proto::args_field, {{"db", db}, {"collection", matches}, {"id", id}, {"doc", end_of(made.body(), id, 21)}}}};
    // A raw request shows the bare status; the same write through the client, further down, shows
    // that a 503 reaches the game as unavailable.
    auto r = c.Post(proto::call_path, headers(d.app_key, bo, "end-1"), end.dump(), "application/json");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 503) << "a database that cannot be reached is not a caller who is unknown: " << r->body;
    auto polled = c.Get(std::string(proto::pushes_path) + "?after=0", headers(d.app_key, bo));
    ASSERT_TRUE(polled);
    EXPECT_EQ(polled->status, 503) << polled->body;
    auto through_client =
        d.call([&](auto h) { d.as("bo").update_by_id(db, matches, id, end_of(made.body(), id, 21), h, {"end-2"}); });
    EXPECT_EQ(through_client.kind(), failure_kind::unavailable) << kind_name(through_client);

    relay->cut(false);
    // The device sends the same write again once the database is back: stored once.
    for (int i = 0; i < 2; ++i) {
        // Both rounds reuse the key "end-2" of the attempt that failed. The first must not be
        // answered with the old failure, and the second, a plain repeat, must succeed as well.
        auto again = d.call(
            [&](auto h) { d.as("bo").update_by_id(db, matches, id, end_of(made.body(), id, 21), h, {"end-2"}); });
        ASSERT_TRUE(again.ok) << again.error.message;
    }
    cloud_service::pg_connection conn(svc.database_url());
    auto stored = conn.exec("SELECT body_text FROM documents WHERE id = $1", {id});
    ASSERT_EQ(stored.size(), 1);
    const auto body = nlohmann::json::parse(stored.text(0, 0));
    // The stored turn is the one bo sent, with 21 words and bo as the winner.
    EXPECT_EQ(body[f::player_2_words], 21);
    EXPECT_EQ(body[f::ganador], "bo");
}

TEST(hostile_peer, ABurstOfPushesAndFreshSendersAreHeldToTheLimitPerRecipientAndPerSender) {
    server_test::local_service svc;
    devices_of d(svc);
    const int limit = svc.settings().pushes_per_minute;
    // One sender, 100 pushes at once to the other player of a match.
    ASSERT_TRUE(d.call([&](auto h) { d.as("spam").insert(db, matches, new_match("spam", "vic"), h); }).ok);
    const std::string token = d.token("spam");
    // Sends n pushes at once, each from its own thread and connection, and returns how many got a
    // 200. The number added to the tag gives every request its own idempotency key, so none passes
    // for a repeat of another.
    auto burst = [&](const std::string& sender_token, const std::string& to, int n, const std::string& tag) {
        std::atomic<int> accepted{0};
        std::vector<std::thread> ts;
        for (int i = 0; i < n; ++i)
            ts.emplace_back([&, i] {
                httplib::Client c(svc.address());
                const nlohmann::json push{{proto::op_field, "send_push"},
                                          {proto::args_field, {{"user", to}, {"text", "hi"}}}};
                auto r = c.Post(proto::call_path, headers(d.app_key, sender_token, tag + std::to_string(i)),
                                push.dump(), "application/json");
                if (r && r->status == 200) ++accepted;
            });
        // The threads hold references to accepted and to the parameters, so they must end before
        // the function returns.
        for (auto& t : ts) t.join();
        return accepted.load();
    };
    // Equality checks both sides: one push too many fails, and so does a limiter that refuses too
    // early under load.
    EXPECT_EQ(burst(token, "vic", 100, "b-"), limit) << "a burst from one sender";

    // Twenty fresh users, each with a challenge naming the same victim.
    std::vector<std::string> tokens;
    // The recipient is a new one, as vic has already been sent a full limit of pushes. The tokens
    // are gathered first, so the senders can start together.
    for (int u = 0; u < 20; ++u) {
        const std::string name = "fresh" + std::to_string(u);
        ASSERT_TRUE(d.call([&](auto h) { d.as(name).insert(db, matches, new_match(name, "vic2"), h); }).ok);
        tokens.push_back(d.token(name));
    }
    std::atomic<int> accepted{0};
    // Twenty senders with ten pushes each make 200 requests, and each sender alone stays at ten,
    // so it is the count for the recipient that has to hold them.
    std::vector<std::thread> senders;
    for (int u = 0; u < 20; ++u)
        senders.emplace_back([&, u] { accepted += burst(tokens[u], "vic2", 10, "f" + std::to_string(u) + "-"); });
    for (auto& t : senders) t.join();
    EXPECT_EQ(accepted.load(), limit) << "fresh users together, to one recipient";

    // One sender to many recipients is held too.
    for (int u = 0; u < 3; ++u) {
        const std::string to = "many" + std::to_string(u);
        ASSERT_TRUE(d.call([&](auto h) { d.as("wide").insert(db, matches, new_match("wide", to), h); }).ok);
    }
    const std::string wide = d.token("wide");
    int wide_accepted = 0;
    // Both numbers have one digit, so the keys "w00" to "w29" are all different. Only 30 pushes
    // are tried, so the check below needs a limit of 30 or less.
    for (int u = 0; u < 3; ++u) wide_accepted += burst(wide, "many" + std::to_string(u), 10, "w" + std::to_string(u));
    EXPECT_EQ(wide_accepted, limit) << "one sender, several recipients";
}

}  // namespace
