/*
 * Fetches pictures over HTTP with libcurl and turns them into pixels without blocking the thread
 * that polls. A load becomes a transfer in the multi handle; poll() drives the transfers, and
 * finish() either refuses a body or files its callback under a number and queues the bytes for the
 * decoding thread. A later step of poll() takes the decoded results and matches them to callbacks
 * by that number. The decoder's mutex guards its queues, stop flag and thread start; the transfer
 * list and the callback map have no lock, so load() and poll() belong on one thread.
 */
#include "engine/net/picture_loader.hpp"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/display/picture_header.hpp"
#include "engine/runtime.hpp"

namespace engine {

namespace {

// Only s is lowered, so the prefix must be passed in lower case.
bool starts_with_nocase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

// A failure is still an answer that comes later, never inside the call that asked.
void answer_later(picture_loader::done_fn done, std::optional<pixmap> result) {
    if (!done) return;
    // Copies of the posted closure share this one result, so copying the closure does not copy
    // pixels.
    auto shared = std::make_shared<std::optional<pixmap>>(std::move(result));
    if (runtime::exists()) runtime::current().post([done = std::move(done), shared] { done(std::move(*shared)); });
}

}  // namespace

bool picture_url_allowed(std::string_view url) {
    std::string_view rest;
    if (starts_with_nocase(url, "http://"))
        rest = url.substr(7);
    else if (starts_with_nocase(url, "https://"))
        rest = url.substr(8);
    else
        return false;
    if (rest.empty() || rest.front() == '/') return false;
    // Refusing everything up to 0x20 also refuses an embedded NUL, so the c_str() that load()
    // gives to curl is the whole address that was checked.
    for (char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F) return false;
    return true;
}

void no_picture_loader::load(const std::string&, done_fn done) {
    answer_later(std::move(done), std::nullopt);
}

namespace {

// The one decoding thread. It sees nothing but the bytes of a picture and its header, and gives
// back pixels or nothing; the callers' answers stay on the game thread.
class picture_decoder_thread {
public:
    struct result {
        std::uint64_t id;
        std::optional<pixmap> picture;
    };

    explicit picture_decoder_thread(texture_factory& decoder) : decoder_(decoder) {}
    // Pictures still queued are abandoned, because run() looks at stopping_ before the queue. A
    // decode already under way is finished first, so the join can take that long.
    ~picture_decoder_thread() {
        {
            // The flag is set under the lock so that it cannot change between the worker's test of
            // it and its going to sleep, which would lose the wake-up.
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        if (thread_.joinable()) thread_.join();
    }

    void decode(std::uint64_t id, std::string body, picture_header header) {
        {
            std::lock_guard lock(mutex_);
            jobs_.push_back({id, std::move(body), header});
            // The thread starts with the first picture, so a loader that never gets one has no
            // thread. The new thread waits in run() for the mutex held here.
            if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
        }
        wake_.notify_all();
    }
    // The results decoded so far, in the order the pictures were handed in.
    std::vector<result> take() {
        std::lock_guard lock(mutex_);
        // Only moves happen under the lock; the caller runs its callbacks on its own vector after
        // the lock is gone.
        std::vector<result> out(std::make_move_iterator(done_.begin()), std::make_move_iterator(done_.end()));
        done_.clear();
        return out;
    }
    void wait_for_result(int ms) {
        std::unique_lock lock(mutex_);
        // The predicate covers a result that was queued before the wait began, and spurious
        // wake-ups.
        done_wake_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return !done_.empty(); });
    }

private:
    struct job {
        std::uint64_t id;
        std::string body;
        picture_header header;
    };

    void run() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (stopping_) return;
            job j = std::move(jobs_.front());
            jobs_.pop_front();
            // Decoding runs unlocked so that decode() and take() on the other thread need not wait
            // for it. The job was moved out of the queue, so nothing else refers to it.
            lock.unlock();
            std::optional<pixmap> picture = decoder_.decode(j.body);
            // The decoder must have read the picture the header announced, and nothing larger.
            if (picture && (picture->empty() || static_cast<std::uint32_t>(picture->width) != j.header.width ||
                            static_cast<std::uint32_t>(picture->height) != j.header.height))
                picture.reset();
            lock.lock();
            // A failed decode is queued as well, as an empty result, since its caller is still
            // waiting for an answer.
            done_.push_back({j.id, std::move(picture)});
            done_wake_.notify_all();
        }
    }

    texture_factory& decoder_;
    std::mutex mutex_;
    std::condition_variable wake_, done_wake_;
    std::deque<job> jobs_;
    std::deque<result> done_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace

struct curl_picture_loader::impl {
    // Held by unique_ptr because curl keeps the address of the transfer for on_body, and it must
    // not move when the list grows.
    struct transfer {
        CURL* easy = nullptr;
        std::string body;
        bool too_big = false;
        done_fn done;
        std::size_t max_body = 0;
    };
    picture_limits limits;
    CURLM* multi = nullptr;
    std::vector<std::unique_ptr<transfer>> transfers;
    // Pictures with the decoder, by their number, with the answers that wait for them.
    std::map<std::uint64_t, done_fn> decoding;
    std::uint64_t next_id = 1;
    // Zero means that no listener is registered.
    runtime::frame_listener_id frame = 0;
    // Declared last, so destroyed first: its thread has stopped before anything else goes.
    picture_decoder_thread decoder;

    impl(texture_factory& d, picture_limits l) : limits(l), decoder(d) {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        multi = curl_multi_init();
    }

    // Curl's write callback. Returning a count other than the one offered makes the transfer fail,
    // so the body never grows beyond max_body. With a limit of 1000 and 900 bytes held, a chunk of
    // 100 is kept and one of 101 aborts.
    static std::size_t on_body(char* data, std::size_t size, std::size_t n, void* user) {
        auto* t = static_cast<transfer*>(user);
        const std::size_t bytes = size * n;
        if (t->body.size() + bytes > t->max_body) {
            t->too_big = true;
            return 0;  // aborts the transfer
        }
        t->body.append(data, bytes);
        return bytes;
    }

    bool within_limits(const picture_header& h) const {
        // A negative limit becomes 0; cast directly to unsigned it would turn into a huge one.
        const auto side = static_cast<std::uint32_t>(std::max(limits.max_side, 0));
        return h.width <= side && h.height <= side && h.pixels() <= limits.max_pixels;
    }

    // A body that is not a PNG or JPEG of an allowed size is refused here, on its header alone.
    void finish(transfer& t, CURLcode code) {
        // Stays 0, and so outside the 2xx range, if no response code was received.
        long status = 0;
        curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
        if (code == CURLE_OK && !t.too_big && status >= 200 && status < 300) {
            const auto header = read_picture_header(t.body);
            if (header && within_limits(*header)) {
                const std::uint64_t id = next_id++;
                // The callback stays here and only the number travels with the bytes, so the
                // worker never touches a caller's function.
                decoding.emplace(id, std::move(t.done));
                decoder.decode(id, std::move(t.body), *header);
                return;
            }
        }
        // Reached by every refusal: a curl error, an oversized body, a status outside 2xx, or an
        // unreadable or too large header.
        if (t.done) t.done(std::nullopt);
    }

    void deliver_decoded() {
        for (auto& r : decoder.take()) {
            auto it = decoding.find(r.id);
            if (it == decoding.end()) continue;
            done_fn done = std::move(it->second);
            decoding.erase(it);  // before the answer, which may start a new load
            if (done) done(std::move(r.picture));
        }
    }

    void poll() {
        if (multi && !transfers.empty()) {
            int running = 0;
            curl_multi_perform(multi, &running);
            int left = 0;
            // The results are copied out first because a message from curl is no longer valid once
            // its handle is removed from the multi handle.
            std::vector<std::pair<CURL*, CURLcode>> finished;
            while (CURLMsg* m = curl_multi_info_read(multi, &left))
                if (m->msg == CURLMSG_DONE) finished.emplace_back(m->easy_handle, m->data.result);
            for (auto [easy, code] : finished) {
                auto it = std::find_if(transfers.begin(), transfers.end(), [&](auto& t) { return t->easy == easy; });
                if (it == transfers.end()) continue;
                // Taken out of the list before finish(), whose callback may call load() and grow
                // the list; the local pointer keeps the transfer alive until its handle is cleaned
                // up.
                std::unique_ptr<transfer> t = std::move(*it);
                transfers.erase(it);
                curl_multi_remove_handle(multi, easy);
                finish(*t, code);  // a caller may start a new load here: the list is already consistent
                curl_easy_cleanup(easy);
            }
        }
        if (!decoding.empty()) deliver_decoded();
    }

    // Each easy handle leaves the multi handle before it is cleaned up, and the multi handle goes
    // last, as curl requires. Callbacks still held are destroyed uncalled.
    ~impl() {
        for (auto& t : transfers) {
            curl_multi_remove_handle(multi, t->easy);
            curl_easy_cleanup(t->easy);
        }
        if (multi) curl_multi_cleanup(multi);
    }
};

curl_picture_loader::curl_picture_loader(texture_factory& decoder, picture_limits limits, bool frame_driven)
    : impl_(std::make_unique<impl>(decoder, limits)) {
    if (frame_driven && runtime::exists())
        impl_->frame = runtime::current().add_frame_listener([this](float) { poll(); });
}

curl_picture_loader::~curl_picture_loader() {
    // The listener captured this, so it must be gone before the loader is.
    if (impl_->frame && runtime::exists()) runtime::current().remove_frame_listener(impl_->frame);
}

void curl_picture_loader::load(const std::string& url, done_fn done) {
    if (!picture_url_allowed(url) || !impl_->multi) {
        answer_later(std::move(done), std::nullopt);
        return;
    }
    auto t = std::make_unique<impl::transfer>();
    t->easy = curl_easy_init();
    if (!t->easy) {
        answer_later(std::move(done), std::nullopt);
        return;
    }
    // From here the transfer owns the callback, so the failure path below has to move it back out
    // of there.
    t->done = std::move(done);
    t->max_body = impl_->limits.max_body_bytes;
    CURL* e = t->easy;
    curl_easy_setopt(e, CURLOPT_URL, url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirect targets do not pass through picture_url_allowed, so their schemes are limited here.
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, impl_->limits.max_redirects);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, impl_->limits.timeout_ms);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, impl_->limits.connect_timeout_ms);
    // Lets curl refuse a body by its announced length; on_body counts the bytes that really
    // arrive.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(impl_->limits.max_body_bytes));
    // Keeps curl from using signals for its timeouts, which does not go well with several threads.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &impl::on_body);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    if (curl_multi_add_handle(impl_->multi, e) != CURLM_OK) {
        curl_easy_cleanup(e);
        answer_later(std::move(t->done), std::nullopt);
        return;
    }
    impl_->transfers.push_back(std::move(t));
}

void curl_picture_loader::poll() {
    impl_->poll();
}

void curl_picture_loader::wait_and_poll(int ms) {
    // While any transfer is open the wait is on the network; the decoder is waited for only when
    // none is left. With neither there is no wait.
    if (impl_->multi && !impl_->transfers.empty())
        curl_multi_poll(impl_->multi, nullptr, 0, ms, nullptr);
    else if (!impl_->decoding.empty())
        impl_->decoder.wait_for_result(ms);
    poll();
}

std::size_t curl_picture_loader::pending() const {
    // finish() moves a load from the first list to the second, so it is counted once.
    return impl_->transfers.size() + impl_->decoding.size();
}

}  // namespace engine
