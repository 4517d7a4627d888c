#include "cloud/http_cloud_client.hpp"

#include <curl/curl.h>

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>

#include "cloud/secure_random.hpp"
#include "cloud/service_protocol.hpp"

namespace cloud {

namespace proto = service_protocol;
using clock_type = std::chrono::steady_clock;

namespace {

// A pause between long polls that the service refused, so a device whose user is gone does
// not ask again and again.
constexpr std::chrono::seconds refused_poll_pause{5};
// Caps the growing delay for the long poll: with the default delays it waits 250, 500, 1000 and
// 2000 ms, then 2000 ms each time instead of 4000 and 8000.
constexpr std::chrono::milliseconds max_poll_retry_delay{2000};

// libcurl calls this for each piece of a body as it arrives. Returning any other number than the
// bytes received would make it abort the transfer.
std::size_t collect(char* data, std::size_t size, std::size_t count, void* into) {
    static_cast<std::string*>(into)->append(data, size * count);
    return size * count;
}

// What a call that got no session answers: its sign-in failed, or the service did not take the
// session again after a second sign-in. It fails as the service said (most often refused), and
// is marked as never judged by the store's rules: a caller may keep such a write for a later try.
constexpr int no_session = -1;

outcome outcome_of(int status, const std::string& body) {
    if (status == 0) return outcome::failed(failure_kind::unavailable, "the cloud service cannot be reached");
    const bool sessionless = status == no_session || status == 401;
    if (status == no_session) status = 401;
    outcome o = [&] {
        if (auto from_body = outcome_from_json(nlohmann::json::parse(body, nullptr, false))) return *from_body;
        return outcome::failed(proto::kind_for_status(status),
                               "the cloud service answered with status " + std::to_string(status));
    }();
    if (sessionless && !o.ok) o.error.no_session = true;
    return o;
}

// The proof that a request making `user` sends: the secret this device keeps for that user (an
// earlier such request went unanswered, or made it), else one drawn now and kept before the
// request leaves, since the service may make the user even when every answer is lost.
struct new_user_secret {
    std::string secret;
    // True only when this request drew the secret; a secret kept from earlier must survive a
    // refusal.
    bool drawn = false;
};
new_user_secret secret_for_new_user(secret_keeper& keeper, const std::string& user) {
    if (auto kept = keeper.secret_of(user)) return {*kept, false};
    new_user_secret s{random_hex(32), true};
    keeper.keep(user, s.secret);
    return s;
}
// A secret drawn for a request that the service refused proves nobody; one whose answer never
// came may be the user's, and stays.
void settle_new_user_secret(secret_keeper& keeper, const std::string& user, bool drawn, const outcome& o) {
    if (drawn && !o.ok && o.error.kind != failure_kind::unavailable) keeper.forget(user);
}

}  // namespace

// One request together with the state that outlives a single try. It has one owner at a time and
// moves between the incoming queue, a session's parked list, the delayed map and the running map
// until its finish is called.
struct http_cloud_client::call {
    std::string method = "POST", path, body;
    std::string user;    // whose session it carries; "" for none
    std::string secret;  // to sign in as `user` when no session is held; never logged
    std::string idempotency_key;
    std::chrono::milliseconds timeout{20000};
    bool retries_forever = false;  // the long poll
    // Has the path built anew by send_poll() at every try instead of being fixed at creation.
    bool is_poll = false;
    // Worker-side state of one try.
    std::size_t tries = 0;
    // Limits a call to one renewed sign-in, so a service that keeps answering 401 cannot send it
    // round forever.
    bool signed_in_again = false;
    // libcurl writes here through a plain pointer while the transfer runs. Moving the owning
    // unique_ptr between containers leaves the call, and so this address, in place.
    std::string response;
    // libcurl does not copy the list, so it has to live until the transfer has ended; it is freed
    // before the next try or with the call.
    curl_slist* headers = nullptr;
    // Called on the worker with the final status (0: never reached) and body.
    std::function<void(int status, const std::string& body)> finish;

    ~call() {
        if (headers) curl_slist_free_all(headers);
    }
};

struct http_cloud_client::shared : std::enable_shared_from_this<shared> {
    options opts;
    CURLM* multi = nullptr;
    std::mutex mutex;
    std::deque<std::unique_ptr<call>> incoming;
    bool stop = false;

    // Read and written on the game thread only, by the delivered calls.
    std::function<void(const push_message&)> listener;

    // The worker's own.
    struct session_state {
        // Empty until a sign-in succeeds, and emptied again when the service answers 401.
        std::string token;
        bool signing_in = false;
        // Calls that wait for the sign-in under way, so that many calls at once cause a single
        // session request.
        std::vector<std::unique_ptr<call>> parked;
    };
    std::map<std::string, session_state> sessions;
    std::map<CURL*, std::unique_ptr<call>> running;
    // Sorted by due time, so the first entry is the next one due; two calls may share the same
    // instant.
    std::multimap<clock_type::time_point, std::unique_ptr<call>> delayed;
    std::string push_user, push_secret;
    std::int64_t push_cursor = 0;
    // Numbers the registrations. A poll carries the number it was made under and falls silent once
    // this one has moved on.
    std::uint64_t push_generation = 0;

    void run();
    void start(std::unique_ptr<call> c);
    void send(std::unique_ptr<call> c, const std::string& token);
    void sign_in(const std::string& user, const std::string& secret);
    void completed(CURL* easy, CURLcode result);
    // The wait before the try after `tries` earlier ones: the last delay stands for all the later tries.
    std::chrono::milliseconds retry_delay(std::size_t tries) const {
        return opts.retry_delays.empty() ? std::chrono::milliseconds(1000)
                                         : opts.retry_delays[std::min(tries, opts.retry_delays.size() - 1)];
    }
    void later(std::unique_ptr<call> c, clock_type::duration wait) {
        delayed.emplace(clock_type::now() + wait, std::move(c));
    }
    // The long poll for this device's messages, of the registration numbered `generation`.
    std::unique_ptr<call> next_poll(std::uint64_t generation);
    void send_poll(call& c);
    void queue(std::unique_ptr<call> c) {
        {
            std::lock_guard lock(idle_mutex);
            ++unanswered;
        }
        c->finish = [this, finish = std::move(c->finish)](int status, const std::string& body) {
            finish(status, body);
            std::lock_guard lock(idle_mutex);
            if (--unanswered == 0) idle.notify_all();
        };
        {
            std::lock_guard lock(mutex);
            incoming.push_back(std::move(c));
        }
        curl_multi_wakeup(multi);
    }

    // The calls queued and not yet answered (the long poll is none of them).
    std::mutex idle_mutex;
    std::condition_variable idle;
    std::size_t unanswered = 0;
};

void http_cloud_client::shared::run() {
    for (;;) {
        std::deque<std::unique_ptr<call>> fresh;
        {
            std::lock_guard lock(mutex);
            if (stop) break;
            // Taking the whole queue at once keeps the lock short: the calls are started without
            // it, and the game thread can go on queueing.
            fresh.swap(incoming);
        }
        for (auto& c : fresh) start(std::move(c));
        const auto now = clock_type::now();
        while (!delayed.empty() && delayed.begin()->first <= now) {
            auto c = std::move(delayed.begin()->second);
            delayed.erase(delayed.begin());
            start(std::move(c));
        }
        int still_running = 0;
        curl_multi_perform(multi, &still_running);
        int left = 0;
        // The result is passed by value because the message it came in does not outlast the
        // removal of the handle in completed().
        while (CURLMsg* m = curl_multi_info_read(multi, &left))
            if (m->msg == CURLMSG_DONE) completed(m->easy_handle, m->data.result);

        // Sleeps until the nearest of three moments: one second from now, the next delayed call,
        // or libcurl's own timer. With a call due in 250 ms and a libcurl timer of 40 ms the wait
        // is 40 ms; an overdue call makes it 0, and -1 from libcurl means that it has no timer
        // set.
        long wait_ms = 1000;
        if (!delayed.empty()) {
            const auto until =
                std::chrono::duration_cast<std::chrono::milliseconds>(delayed.begin()->first - clock_type::now());
            wait_ms = std::max<long>(0, std::min<long>(wait_ms, static_cast<long>(until.count())));
        }
        long curl_wait = -1;
        curl_multi_timeout(multi, &curl_wait);
        if (curl_wait >= 0) wait_ms = std::min(wait_ms, curl_wait);
        curl_multi_poll(multi, nullptr, 0, static_cast<int>(wait_ms), nullptr);
    }
    // The handles go before the calls, since each still points at its call's header list and
    // response buffer.
    for (auto& [easy, c] : running) {
        curl_multi_remove_handle(multi, easy);
        curl_easy_cleanup(easy);
    }
    running.clear();
}

// Decides how a call leaves: at once when it acts for no user, when a session is held or when no
// secret is known; otherwise it is parked until the user's sign-in has ended. Retries come through
// here too, and so pick up a newer token.
void http_cloud_client::shared::start(std::unique_ptr<call> c) {
    if (c->user.empty()) return send(std::move(c), "");
    auto& st = sessions[c->user];
    if (!st.token.empty()) return send(std::move(c), st.token);
    // With no secret there is no session to ask for: the service refuses the call itself.
    if (c->secret.empty()) return send(std::move(c), "");
    // Copied because the call is moved into the parked list before sign_in() needs them.
    const std::string user = c->user, secret = c->secret;
    st.parked.push_back(std::move(c));
    if (!st.signing_in) sign_in(user, secret);
}

void http_cloud_client::shared::sign_in(const std::string& user, const std::string& secret) {
    sessions[user].signing_in = true;
    auto c = std::make_unique<call>();
    c->path = proto::session_path;
    c->body = nlohmann::json{{proto::user_field, user}, {proto::secret_field, secret}}.dump();
    c->timeout = opts.request_timeout;
    c->finish = [this, user](int status, const std::string& body) {
        auto& st = sessions[user];
        st.signing_in = false;
        auto parked = std::move(st.parked);
        st.parked.clear();
        const auto j = nlohmann::json::parse(body, nullptr, false);
        if (status == 200 && j.is_object() && j.contains(proto::token_field) && j[proto::token_field].is_string()) {
            st.token = j[proto::token_field].get<std::string>();
            for (auto& p : parked) send(std::move(p), st.token);
            return;
        }
        // No session: each waiting call answers as the sign-in did when the service was not
        // reached. A sign-in the service refused is asked for once more a moment later, as a
        // lapsed session is (the user's creation sent just before may not have landed yet); a
        // call refused a session again answers as a call without one.
        const bool on_the_way = status == 0 || status >= 500;
        for (auto& p : parked) {
            if (on_the_way) {
                p->finish(status, body);
            } else if (!p->signed_in_again) {
                p->signed_in_again = true;
                later(std::move(p), retry_delay(0));
            } else {
                p->finish(no_session, body);
            }
        }
    };
    send(std::move(c), "");
}

// Puts one try on the wire. Each try gets a new easy handle, and what the last one left, its
// headers and partial response, is dropped first.
void http_cloud_client::shared::send(std::unique_ptr<call> c, const std::string& token) {
    CURL* easy = curl_easy_init();
    // Without a handle the call ends as if the service had not been reached, with no further try
    // here.
    if (!easy) return c->finish(0, {});
    if (c->headers) curl_slist_free_all(c->headers);
    c->headers = nullptr;
    c->response.clear();
    auto header = [&](const std::string& h) { c->headers = curl_slist_append(c->headers, h.c_str()); };
    header("Content-Type: application/json");
    header(std::string(proto::application_key_header) + ": " + opts.application_key);
    if (!token.empty()) header(std::string(proto::authorization_header) + ": " + proto::bearer_prefix + token);
    if (!c->idempotency_key.empty()) header(std::string(proto::idempotency_key_header) + ": " + c->idempotency_key);
    // Has to come before the address is put together, because it sets the path.
    if (c->is_poll) send_poll(*c);
    const std::string url = opts.address + c->path;
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, c->headers);
    // Keeps libcurl from using signals for its timeouts, which does not go with several threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(c->timeout.count()));
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, 5000L);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &c->response);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    if (!opts.ca_file.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, opts.ca_file.c_str());
    if (c->method == "POST") {
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        // The size is set before the body, because libcurl copies that many bytes at the next
        // option; without it the copy would end at the first zero byte.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(c->body.size()));
        curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, c->body.c_str());
    }
    curl_multi_add_handle(multi, easy);
    running.emplace(easy, std::move(c));
}

void http_cloud_client::shared::completed(CURL* easy, CURLcode result) {
    long status = 0;
    if (result == CURLE_OK) curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    curl_multi_remove_handle(multi, easy);
    curl_easy_cleanup(easy);
    auto it = running.find(easy);
    if (it == running.end()) return;
    auto c = std::move(it->second);
    running.erase(it);

    const bool on_the_way = result != CURLE_OK || status == 0 || status >= 500;
    if (on_the_way && (c->retries_forever || c->tries < opts.retry_delays.size())) {
        auto wait = retry_delay(c->tries);
        // The long poll comes back soon after the service does.
        if (c->retries_forever) wait = std::min(wait, max_poll_retry_delay);
        ++c->tries;
        return later(std::move(c), wait);
    }
    // A session that lapsed (its user made anew, the service's key changed) is asked for again once.
    if (status == 401 && !c->user.empty() && !c->secret.empty() && !c->signed_in_again) {
        c->signed_in_again = true;
        sessions[c->user].token.clear();
        return start(std::move(c));
    }
    c->finish(on_the_way ? 0 : static_cast<int>(status), c->response);
}

std::unique_ptr<http_cloud_client::call> http_cloud_client::shared::next_poll(std::uint64_t generation) {
    auto c = std::make_unique<call>();
    c->method = "GET";
    c->user = push_user;
    c->secret = push_secret;
    // The service may hold the poll for the whole push_wait before it answers, so the usual
    // timeout is added on top: 20 + 20 = 40 seconds by default.
    c->timeout = opts.push_wait + opts.request_timeout;
    c->retries_forever = true;
    c->is_poll = true;
    c->finish = [this, generation](int status, const std::string& body) {
        if (generation != push_generation) return;  // another registration took over
        const auto j = nlohmann::json::parse(body, nullptr, false);
        if (status != 200 || !j.is_object() || !j.contains(proto::messages_field) ||
            !j[proto::messages_field].is_array())
            return later(next_poll(generation), refused_poll_pause);
        // An entry of the wrong shape is skipped by itself, and the others in the answer are still
        // delivered.
        for (const auto& m : j[proto::messages_field]) {
            if (!m.is_object() || !m.contains(proto::sequence_field) || !m[proto::sequence_field].is_number_integer() ||
                !m.contains(proto::text_field) || !m[proto::text_field].is_string())
                continue;
            push_message msg{m[proto::sequence_field].get<std::int64_t>(), push_user,
                             m[proto::text_field].get<std::string>(), m.value(proto::sent_at_field, std::int64_t{0})};
            // Drops what was already handed on: with the cursor at 7, an answer holding 7 and 8
            // delivers only 8 and leaves the cursor at 8.
            if (msg.sequence <= push_cursor) continue;
            push_cursor = msg.sequence;
            opts.deliver([self = shared_from_this(), msg = std::move(msg)] {
                if (self->listener) self->listener(msg);
            });
        }
        // Started only after the whole answer is worked through, so the next poll asks from the
        // advanced cursor.
        start(next_poll(generation));
    };
    return c;
}

void http_cloud_client::shared::send_poll(call& c) {
    // The cursor is read when the poll leaves, so a poll sent again asks from the newest message.
    c.path = std::string(proto::pushes_path) + "?" + proto::after_field + "=" + std::to_string(push_cursor) + "&" +
             proto::wait_ms_field + "=" + std::to_string(opts.push_wait.count());
}

http_cloud_client::http_cloud_client(options opts) : s_(std::make_shared<shared>()), token_(random_hex(32)) {
    static std::once_flag curl_ready;
    // libcurl's global setup is done once for the process, however many clients are made, and
    // before the first handle exists.
    std::call_once(curl_ready, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    while (!opts.address.empty() && opts.address.back() == '/') opts.address.pop_back();
    // submit() and switch_user() use the keeper without a check, so there has to be one.
    if (!opts.secrets) opts.secrets = std::make_shared<memory_secret_keeper>();
    s_->opts = std::move(opts);
    s_->multi = curl_multi_init();
    // Started last, since the loop uses the options and the multi handle from its first round. The
    // thread holds its own reference to the shared state.
    worker_ = std::thread([s = s_] { s->run(); });
}

http_cloud_client::~http_cloud_client() {
    {
        std::lock_guard lock(s_->mutex);
        s_->stop = true;
    }
    curl_multi_wakeup(s_->multi);
    worker_.join();
    // The worker has ended, so its containers can be touched here. Calls left in them are
    // destroyed without their finish, and emptying them matters because an undelivered push
    // message may keep the shared state alive longer than the client.
    s_->sessions.clear();
    s_->delayed.clear();
    s_->incoming.clear();
    curl_multi_cleanup(s_->multi);
    s_->multi = nullptr;
}

// Runs on the game thread and reads the user and secret now, so a later set_user() does not change
// a call already made.
void http_cloud_client::submit(operation op, nlohmann::json args, result_handler done, const write_options& opts) {
    request r{op, user_, is_write(op) ? (opts.idempotency_key.empty() ? random_hex(16) : opts.idempotency_key) : "",
              std::move(args)};
    const deliver_fn& deliver = s_->opts.deliver;
    // A call that fails at once never leaves the device, and still answers later.
    if (auto e = check_request(r)) {
        deliver([done = std::move(done), o = outcome{false, {}, *e}] { answer_with(done, o); });
        return;
    }
    auto c = std::make_unique<call>();
    c->path = proto::call_path;
    c->timeout = s_->opts.request_timeout;
    c->idempotency_key = r.idempotency_key;
    const std::string name = r.args.value("name", std::string());
    bool drawn = false;
    // Creating a user needs no session, so the call's user stays empty and the secret travels in
    // the arguments instead. It is added after check_request() has seen them.
    if (op == operation::create_user) {
        auto proof = secret_for_new_user(*s_->opts.secrets, name);
        drawn = proof.drawn;
        r.args[proto::secret_field] = std::move(proof.secret);
    } else {
        c->user = user_;
        if (!user_.empty()) c->secret = s_->opts.secrets->secret_of(user_).value_or("");
    }
    // Text that is not valid UTF-8 gets replacement characters; by default the dump would throw.
    c->body = nlohmann::json{{proto::op_field, operation_name(op)}, {proto::args_field, r.args}}.dump(
        -1, ' ', false, nlohmann::json::error_handler_t::replace);
    const bool registers_this_device = op == operation::store_device_token && r.args["token"] == token_;
    // This runs on the worker, which is why it may set the push fields without a lock. The user
    // and secret are captured for the polls that a successful registration starts.
    c->finish = [s = s_.get(), done = std::move(done), name, drawn, registers_this_device, user = c->user,
                 secret = c->secret](int status, const std::string& body) {
        outcome o = outcome_of(status, body);
        if (registers_this_device && o.ok) {
            // Messages stored from this moment on are this device's.
            const auto j = nlohmann::json::parse(body, nullptr, false);
            s->push_user = user;
            s->push_secret = secret;
            s->push_cursor = j.is_object() ? j.value(proto::push_sequence_field, std::int64_t{0}) : 0;
            // The raised number silences a poll still held for an earlier registration: its answer
            // is ignored and it starts no successor.
            s->start(s->next_poll(++s->push_generation));
        }
        // The keeper is captured by shared pointer, so the secret can be settled even when the
        // answer is taken from the queue after the client is gone. For operations other than
        // create_user drawn is false and no secret is touched.
        s->opts.deliver([keeper = s->opts.secrets, done, o = std::move(o), name, drawn] {
            settle_new_user_secret(*keeper, name, drawn, o);
            answer_with(done, o);
        });
    };
    s_->queue(std::move(c));
}

bool http_cloud_client::switch_user(const std::string& new_user, result_handler done, const write_options& opts) {
    auto c = std::make_unique<call>();
    c->path = proto::switch_path;
    c->timeout = s_->opts.request_timeout;
    c->idempotency_key = opts.idempotency_key.empty() ? random_hex(16) : opts.idempotency_key;
    c->user = user_;
    c->secret = user_.empty() ? std::string() : s_->opts.secrets->secret_of(user_).value_or("");
    // A social id this device claimed before is proven by the secret it kept then.
    const auto proof = secret_for_new_user(*s_->opts.secrets, new_user);
    c->body = nlohmann::json{{proto::user_field, new_user}, {proto::secret_field, proof.secret}}.dump(
        -1, ' ', false, nlohmann::json::error_handler_t::replace);
    c->finish = [s = s_.get(), done = std::move(done), old_user = user_, new_user, secret = proof.secret,
                 drawn = proof.drawn](int status, const std::string& body) {
        outcome o = outcome_of(status, body);
        if (o.ok && !s->push_user.empty() && s->push_user == old_user) {
            // The device token moved with the user, and so do its messages; the sequence runs
            // over all users, so the cursor holds.
            s->push_user = new_user;
            s->push_secret = secret;
            s->start(s->next_poll(++s->push_generation));
        }
        s->opts.deliver([keeper = s->opts.secrets, done, o = std::move(o), new_user, drawn] {
            settle_new_user_secret(*keeper, new_user, drawn, o);
            answer_with(done, o);
        });
    };
    s_->queue(std::move(c));
    return true;
}

bool http_cloud_client::wait_idle(std::chrono::milliseconds limit) {
    std::unique_lock lock(s_->idle_mutex);
    // A call waiting for its next try still counts, so an unreachable service can use up the whole
    // limit.
    return s_->idle.wait_for(lock, limit, [this] { return s_->unanswered == 0; });
}

void http_cloud_client::set_push_listener(std::function<void(const push_message&)> listener) {
    // Needs no lock as long as it is called on the game thread, where the delivered messages read
    // it.
    s_->listener = std::move(listener);
}

}  // namespace cloud
