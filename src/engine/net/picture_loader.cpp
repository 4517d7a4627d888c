#include "engine/net/picture_loader.hpp"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <vector>

#include "engine/runtime.hpp"

namespace engine {

namespace {

bool starts_with_nocase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

// A failure is still an answer that comes later, never inside the call that asked.
void answer_later(picture_loader::done_fn done, std::optional<pixmap> result) {
    if (!done) return;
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
    for (char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F) return false;
    return true;
}

void no_picture_loader::load(const std::string&, done_fn done) {
    answer_later(std::move(done), std::nullopt);
}

struct curl_picture_loader::impl {
    struct transfer {
        CURL* easy = nullptr;
        std::string body;
        bool too_big = false;
        done_fn done;
        std::size_t max_body = 0;
    };
    texture_factory& decoder;
    picture_limits limits;
    CURLM* multi = nullptr;
    std::vector<std::unique_ptr<transfer>> transfers;
    runtime::frame_listener_id frame = 0;

    impl(texture_factory& d, picture_limits l) : decoder(d), limits(l) {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        multi = curl_multi_init();
    }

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

    void finish(transfer& t, CURLcode code) {
        long status = 0;
        curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
        std::optional<pixmap> result;
        if (code == CURLE_OK && !t.too_big && status >= 200 && status < 300) {
            result = decoder.decode(t.body);
            if (result && (result->empty() || result->width > limits.max_side || result->height > limits.max_side))
                result.reset();
        }
        if (t.done) t.done(std::move(result));
    }

    void poll() {
        if (!multi || transfers.empty()) return;
        int running = 0;
        curl_multi_perform(multi, &running);
        int left = 0;
        std::vector<std::pair<CURL*, CURLcode>> finished;
        while (CURLMsg* m = curl_multi_info_read(multi, &left))
            if (m->msg == CURLMSG_DONE) finished.emplace_back(m->easy_handle, m->data.result);
        for (auto [easy, code] : finished) {
            auto it = std::find_if(transfers.begin(), transfers.end(), [&](auto& t) { return t->easy == easy; });
            if (it == transfers.end()) continue;
            std::unique_ptr<transfer> t = std::move(*it);
            transfers.erase(it);
            curl_multi_remove_handle(multi, easy);
            finish(*t, code);  // a caller may start a new load here: the list is already consistent
            curl_easy_cleanup(easy);
        }
    }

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
    t->done = std::move(done);
    t->max_body = impl_->limits.max_body_bytes;
    CURL* e = t->easy;
    curl_easy_setopt(e, CURLOPT_URL, url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, impl_->limits.max_redirects);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, impl_->limits.timeout_ms);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, impl_->limits.connect_timeout_ms);
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(impl_->limits.max_body_bytes));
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
    if (impl_->multi && !impl_->transfers.empty()) curl_multi_poll(impl_->multi, nullptr, 0, ms, nullptr);
    poll();
}

std::size_t curl_picture_loader::pending() const {
    return impl_->transfers.size();
}

}  // namespace engine
