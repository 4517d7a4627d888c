/*
 * Hands out cloud clients by place name, starting a place's service for its first client and again
 * when a client comes after the last one has gone. A client passes its calls to an inner HTTP
 * client, which gets the caller's queue to post answers to and the place's keeper to ask for
 * secrets. That keeper is shared by the clients of the place and registers an unknown user with
 * the service before it answers. create_user is the exception: the client first tells the keeper
 * to leave that name alone, so that the registration is the client's own.
 */
#pragma once
// The networked form of the cloud store for the conformance suite: the clients of one place
// share one service over one database of their own. Each client signs in as the user it acts
// for, a user this test keeper creates on the service the first time its secret is asked for,
// as a device does when a player first opens the challenges.
#include <httplib.h>

#include <map>
#include <memory>
#include <mutex>
#include <set>

#include "cloud/http_cloud_client.hpp"
#include "cloud/secure_random.hpp"
#include "cloud/service_protocol.hpp"
#include "service_harness.hpp"

namespace server_test {

// Wraps a keeper in memory and adds one step: a secret it does not have is made by registering the
// user. A secret is stored only once the service has accepted it, so what is kept here was either
// accepted or handed in through keep.
class creating_keeper : public cloud::secret_keeper {
public:
    creating_keeper(std::string address, std::string application_key)
        : address_(std::move(address)), application_key_(std::move(application_key)) {}

    // Tries the kept secrets first, so a user left to the client is still found once the client
    // has kept a secret for it. Otherwise such a user gives nullopt, and anybody else is
    // registered by a request that blocks until the service answers. A failure also gives nullopt
    // and stores nothing, so the next call tries again with a new secret.
    std::optional<std::string> secret_of(const std::string& user) override {
        if (auto s = kept_.secret_of(user)) return s;
        if (left_to_client_.count(user)) return std::nullopt;
        const std::string secret = cloud::random_hex(32);
        httplib::Client c(address_);
        nlohmann::json body{{cloud::service_protocol::op_field, "create_user"},
                            {cloud::service_protocol::args_field,
                             {{"name", user},
                              {"password", "pw"},
                              {"email", "player@mail.example"},
                              {cloud::service_protocol::secret_field, secret}}}};
        // The idempotency key is drawn anew for each attempt, so a later attempt counts as a
        // request of its own and not as a repeat of this one.
        auto r = c.Post(cloud::service_protocol::call_path,
                        {{cloud::service_protocol::application_key_header, application_key_},
                         {cloud::service_protocol::idempotency_key_header, cloud::random_hex(16)}},
                        body.dump(), "application/json");
        // The result is empty when no answer came at all, so it has to be tested before the status
        // is read.
        if (!r || r->status != 200) return std::nullopt;
        kept_.keep(user, secret);
        return secret;
    }
    void keep(const std::string& user, const std::string& secret) override { kept_.keep(user, secret); }
    // Asking for the secret of a forgotten user registers the name again with a new secret, unless
    // the name was left to the client.
    void forget(const std::string& user) override { kept_.forget(user); }
    // A user whose creation the client itself asks for is not made here first.
    void leave_to_client(const std::string& user) { left_to_client_.insert(user); }

private:
    std::string address_, application_key_;
    cloud::memory_secret_keeper kept_;
    // Names are added and not taken out, so a user left to the client stays so for the life of the
    // keeper, even after forget.
    std::set<std::string> left_to_client_;
};

struct place_service {
    local_service service;
    std::shared_ptr<creating_keeper> keeper;
    // The keeper is made in the body because it needs the address and the application key of a
    // service that already exists. The service is built from the clock in the initialiser list.
    explicit place_service(std::function<std::int64_t()> clock) : service(std::move(clock)) {
        keeper = std::make_shared<creating_keeper>(service.address(), service.settings().application_key);
    }
};

// A client that keeps its place's service running as long as it lives.
class networked_client : public cloud::cloud_client {
public:
    networked_client(std::shared_ptr<place_service> place, cloud::answer_queue& queue)
        : place_(std::move(place)),
          inner_(cloud::http_cloud_client::options{place_->service.address(),
                                                   place_->service.settings().application_key,
                                                   place_->keeper,
                                                   queue.poster(),
                                                   {std::chrono::milliseconds(50), std::chrono::milliseconds(100)},
                                                   std::chrono::milliseconds(10000),
                                                   std::chrono::milliseconds(2000),
                                                   {}}) {}

    void set_user(const std::string& u) override { inner_.set_user(u); }
    void create_user(const std::string& n, const std::string& p, const std::string& e, cloud::result_handler d,
                     cloud::write_options o = {}) override {
        // Has to come before the call below. If the inner client asked for this user's secret
        // first, the keeper would register the name, and the client's own create_user would then
        // meet a user who already exists.
        place_->keeper->leave_to_client(n);
        inner_.create_user(n, p, e, std::move(d), o);
    }
    // From here on the calls go to the inner client unchanged, with the handler moved along. The
    // default for the options is repeated in each override because C++ takes default arguments
    // from the static type of the object, not from the method that is finally called.
    void delete_user(const std::string& n, cloud::result_handler d, cloud::write_options o = {}) override {
        inner_.delete_user(n, std::move(d), o);
    }
    void insert(const std::string& db, const std::string& c, const nlohmann::json& doc, cloud::result_handler d,
                cloud::write_options o = {}) override {
        inner_.insert(db, c, doc, std::move(d), o);
    }
    void update_by_id(const std::string& db, const std::string& c, const std::string& id, const nlohmann::json& doc,
                      cloud::result_handler d, cloud::write_options o = {}) override {
        inner_.update_by_id(db, c, id, doc, std::move(d), o);
    }
    void update_by_key(const std::string& db, const std::string& c, const std::string& k, const nlohmann::json& doc,
                       cloud::result_handler d, cloud::write_options o = {}) override {
        inner_.update_by_key(db, c, k, doc, std::move(d), o);
    }
    void delete_by_id(const std::string& db, const std::string& c, const std::string& id, cloud::result_handler d,
                      cloud::write_options o = {}) override {
        inner_.delete_by_id(db, c, id, std::move(d), o);
    }
    void delete_by_key(const std::string& db, const std::string& c, const std::string& k, cloud::result_handler d,
                       cloud::write_options o = {}) override {
        inner_.delete_by_key(db, c, k, std::move(d), o);
    }
    void find(const std::string& db, const std::string& c, const cloud::query& w, const cloud::find_options& f,
              cloud::result_handler d) override {
        inner_.find(db, c, w, f, std::move(d));
    }
    void store_device_token(const std::string& u, const std::string& t, const std::string& type,
                            cloud::result_handler d, cloud::write_options o = {}) override {
        inner_.store_device_token(u, t, type, std::move(d), o);
    }
    void send_push(const std::string& u, const std::string& t, cloud::result_handler d,
                   cloud::write_options o = {}) override {
        inner_.send_push(u, t, std::move(d), o);
    }
    void set_push_listener(std::function<void(const cloud::push_message&)> l) override {
        inner_.set_push_listener(std::move(l));
    }

private:
    // Declared before inner_ because members are initialised in this order and inner_ is built
    // from the place's address, key and keeper. Destruction runs the other way, so the inner
    // client is gone before this client lets go of the service.
    std::shared_ptr<place_service> place_;
    cloud::http_cloud_client inner_;
};

// The clock counts only when this call starts the service. A later client of a running place
// shares the clock that the first one brought, and its own is dropped.
inline std::unique_ptr<cloud::cloud_client> networked_client_at(const std::string& place, cloud::answer_queue& queue,
                                                                std::function<std::int64_t()> clock) {
    static std::mutex mutex;
    // Weak pointers, so the map does not keep a service running. Two clients at one place share a
    // service; when both are gone it ends, and a third client at the same name gets a new one.
    static std::map<std::string, std::weak_ptr<place_service>> places;
    // Held until the client is made, so two threads asking for the same new place cannot start two
    // services for it.
    std::lock_guard lock(mutex);
    // A name not seen before gets an empty entry, which locks to null just as an ended service
    // does. A successful lock owns the service, so it cannot end before the client has taken its
    // share.
    auto running = places[place].lock();
    if (!running) {
        running = std::make_shared<place_service>(std::move(clock));
        places[place] = running;
    }
    return std::make_unique<networked_client>(running, queue);
}

}  // namespace server_test
