#pragma once
// Challenge players for the tests: the whole game over an embedded cloud store file or a
// networked service, a stand-in for the cloud client that loses answers or refuses calls on
// demand, a stand-in challenge board that ends every turn with a given word count, and a way to
// run frames until the store's answers have all come back (the store works on a thread of its
// own; nothing here sleeps).
#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app_stage_wendrake_ids.hpp"
#include "cloud/cloud_model.hpp"
#include "cloud/cloud_request.hpp"
#include "cloud/embedded_cloud_client.hpp"
#include "cloud/http_cloud_client.hpp"
#include "cloud/sqlite_cloud_store.hpp"
#include "conect/mc_app42.hpp"
#include "conect/mc_app42_ids.hpp"
#include "conect/mc_facebook_ids.hpp"
#include "display/alertas/alert_multiplayer_status_ids.hpp"
#include "events/listen.hpp"
#include "managers/manager_levels_ids.hpp"
#include "managers/match_keys.hpp"
#include "support/game_harness.hpp"

namespace test_support {

// Between the game and the real client: each call of an operation named in `refuse` fails with
// that kind without reaching the store; the next `lose[op]` calls reach the store but their
// answers are lost in transport (they come back as unavailable).
class faulty_client : public cloud::cloud_client {
public:
    faulty_client(std::shared_ptr<cloud::cloud_client> inner, cloud::deliver_fn deliver)
        : inner_(std::move(inner)), deliver_(std::move(deliver)) {}

    std::map<cloud::operation, int> lose;
    std::map<cloud::operation, cloud::failure_kind> refuse;
    // Each call of an operation named here fails as a networked service answers a caller it
    // takes no session from: refused, and marked as never judged by the store's rules.
    std::set<cloud::operation> sessionless;
    std::vector<std::string> calls;  // operation names, in order
    // The idempotency key of each call ("" for a find), beside `calls`.
    std::vector<std::string> write_keys;

    cloud::cloud_client& inner() { return *inner_; }
    int count(cloud::operation op) const {
        int n = 0;
        for (const auto& c : calls) n += c == cloud::operation_name(op);
        return n;
    }

    void set_user(const std::string& u) override { inner_->set_user(u); }
    void create_user(const std::string& n, const std::string& p, const std::string& e, cloud::result_handler d,
                     cloud::write_options o = {}) override {
        route(cloud::operation::create_user, d, o,
              [=, this](cloud::result_handler h) { inner_->create_user(n, p, e, h, o); });
    }
    void delete_user(const std::string& n, cloud::result_handler d, cloud::write_options o = {}) override {
        route(cloud::operation::delete_user, d, o,
              [=, this](cloud::result_handler h) { inner_->delete_user(n, h, o); });
    }
    void insert(const std::string& db, const std::string& c, const nlohmann::json& doc, cloud::result_handler d,
                cloud::write_options o = {}) override {
        route(cloud::operation::insert, d, o, [=, this](cloud::result_handler h) { inner_->insert(db, c, doc, h, o); });
    }
    void update_by_id(const std::string& db, const std::string& c, const std::string& id, const nlohmann::json& doc,
                      cloud::result_handler d, cloud::write_options o = {}) override {
        route(cloud::operation::update_by_id, d, o,
              [=, this](cloud::result_handler h) { inner_->update_by_id(db, c, id, doc, h, o); });
    }
    void update_by_key(const std::string& db, const std::string& c, const std::string& k, const nlohmann::json& doc,
                       cloud::result_handler d, cloud::write_options o = {}) override {
        route(cloud::operation::update_by_key, d, o,
              [=, this](cloud::result_handler h) { inner_->update_by_key(db, c, k, doc, h, o); });
    }
    void delete_by_id(const std::string& db, const std::string& c, const std::string& id, cloud::result_handler d,
                      cloud::write_options o = {}) override {
        route(cloud::operation::delete_by_id, d, o,
              [=, this](cloud::result_handler h) { inner_->delete_by_id(db, c, id, h, o); });
    }
    void delete_by_key(const std::string& db, const std::string& c, const std::string& k, cloud::result_handler d,
                       cloud::write_options o = {}) override {
        route(cloud::operation::delete_by_key, d, o,
              [=, this](cloud::result_handler h) { inner_->delete_by_key(db, c, k, h, o); });
    }
    void find(const std::string& db, const std::string& c, const cloud::query& q, const cloud::find_options& f,
              cloud::result_handler d) override {
        route(cloud::operation::find, d, {}, [=, this](cloud::result_handler h) { inner_->find(db, c, q, f, h); });
    }
    void store_device_token(const std::string& u, const std::string& t, const std::string& ty, cloud::result_handler d,
                            cloud::write_options o = {}) override {
        route(cloud::operation::store_device_token, d, o,
              [=, this](cloud::result_handler h) { inner_->store_device_token(u, t, ty, h, o); });
    }
    void send_push(const std::string& u, const std::string& t, cloud::result_handler d,
                   cloud::write_options o = {}) override {
        route(cloud::operation::send_push, d, o, [=, this](cloud::result_handler h) { inner_->send_push(u, t, h, o); });
    }
    void set_push_listener(std::function<void(const cloud::push_message&)> l) override {
        inner_->set_push_listener(std::move(l));
    }
    // Where `one_step_switch` is set, the store stands in for one that makes the social switch a
    // single step: it answers with `switch_refused` or success and moves nothing itself.
    bool one_step_switch = false;
    std::optional<cloud::failure_kind> switch_refused;
    std::vector<std::string> switched_to;
    bool switch_user(const std::string& u, cloud::result_handler d, const cloud::write_options& o = {}) override {
        if (!one_step_switch) return inner_->switch_user(u, std::move(d), o);
        calls.push_back("switch_user");
        write_keys.push_back(o.idempotency_key);
        switched_to.push_back(u);
        deliver_([d, refused = switch_refused] {
            if (refused && d.on_failure) d.on_failure({*refused, "refused by the stand-in"});
            if (!refused && d.on_success) d.on_success(cloud::answer{});
        });
        return true;
    }

private:
    template <class Call>
    void route(cloud::operation op, cloud::result_handler done, const cloud::write_options& o, Call call) {
        calls.push_back(cloud::operation_name(op));
        write_keys.push_back(o.idempotency_key);
        if (sessionless.contains(op)) {
            deliver_([done] {
                if (done.on_failure)
                    done.on_failure({cloud::failure_kind::refused, "sign in first (the stand-in)", true});
            });
            return;
        }
        if (auto it = refuse.find(op); it != refuse.end()) {
            deliver_([done, k = it->second] {
                if (done.on_failure) done.on_failure({k, "refused by the stand-in"});
            });
            return;
        }
        if (lose[op] > 0) {
            --lose[op];
            auto lost = [done](auto&&) {
                if (done.on_failure) done.on_failure({cloud::failure_kind::unavailable, "the answer was lost"});
            };
            call(cloud::result_handler{lost, lost});
            return;
        }
        call(std::move(done));
    }

    std::shared_ptr<cloud::cloud_client> inner_;
    cloud::deliver_fn deliver_;
};

// Where the players of a test meet, and what it holds, read straight from there.
class cloud_place {
public:
    virtual ~cloud_place() = default;
    // The store file, or the address of the service.
    virtual std::string location() const = 0;
    // The service's application key; none for a file.
    virtual std::string application_key() const { return {}; }
    virtual std::vector<cloud::stored_document> matches() = 0;
    virtual std::vector<std::string> pushes_to(const std::string& user) = 0;
    // The players' or level-progress documents whose `Key` is `key`.
    virtual std::vector<nlohmann::json> documents(const std::string& collection, const std::string& key) = 0;
};

// One player: the whole game with its own store file over the shared cloud store, a stand-in
// board that ends each opened turn with `next_words` words.
class cloud_player {
public:
    explicit cloud_player(const std::string& store_file, const std::string& cloud_file, bool faulty = false)
        : cloud_player(store_file, cloud_file, {}, faulty) {}
    cloud_player(const std::string& store_file, const cloud_place& place, bool faulty = false)
        : cloud_player(store_file, place.location(), place.application_key(), faulty) {}
    // With `services_dir`, this machine's outside services in that folder (the social directory).
    cloud_player(const std::string& store_file, const cloud_place& place, bool faulty, const std::string& services_dir)
        : cloud_player(store_file, place.location(), place.application_key(), faulty, services_dir) {}
    cloud_player(const std::string& store_file, const std::string& location, const std::string& application_key,
                 bool faulty, const std::string& services_dir = {})
        : h(game_harness::setup{.store_file = store_file,
                                .services_dir = services_dir,
                                .cloud_file = location,
                                .cloud_application_key = application_key,
                                .wrap_client = faulty ? wrap() : nullptr}) {
        events::listen(ProjectEvent::CHANGE_SCREEN, *this, life_, [](cloud_player& p, const ProjectEvent& e) {
            if (e.id_text() == "open_game") ++p.boards_opened;
        });
    }

    // Runs frames until `pred` holds or the store has nothing more to answer.
    template <class Pred>
    bool settle(Pred pred, int rounds = 200) {
        for (int i = 0; i < rounds; ++i) {
            if (pred()) return true;
            if (auto* e = embedded()) e->wait_idle();
            if (auto* n = networked()) n->wait_idle(std::chrono::seconds(30));
            h.frame();
        }
        return pred();
    }
    void settle() {
        settle([] { return false; }, 30);
    }

    cloud::embedded_cloud_client* embedded() { return store_client<cloud::embedded_cloud_client>(); }
    cloud::http_cloud_client* networked() { return store_client<cloud::http_cloud_client>(); }
    faulty_client* faults() { return h.cloud ? dynamic_cast<faulty_client*>(h.cloud->client.get()) : nullptr; }

    // As the home screen's DUEL button: a new player signs in; an old one only opens the list.
    void enter_challenges() {
        h.datos().set(manager_levels_keys::board_type_game, "MULTIPLAYER");
        if (h.datos().get_text(mc_facebook_keys::username).empty())
            send_app42(mc_app42_ids::create_new_player);
        else
            EventCentral::getInstance().send(ProjectEvent::CHANGE_SCREEN, app_stage_wendrake_ids::open_challenges);
        settle();
    }
    std::string key() { return h.datos().get_text(mc_app42_keys::key); }
    std::shared_ptr<mc_app42> connector() {
        for (const auto& c : h.stage().children())
            if (auto a = std::dynamic_pointer_cast<mc_app42>(c)) return a;
        return nullptr;
    }
    void send_app42(const char* id, engine::record more = {}) {
        EventCentral::getInstance().send(ProjectEvent::APP42_EVENTS, id, std::move(more));
    }
    // The board's end of a turn: what the challenge board leaves and sends.
    void end_turn(int words, const char* title = "Nice Job!") {
        // The board has faded in and asked for its start panel first, as before any played turn.
        h.run(35);
        h.datos().set(match_keys::multiplayer_score, words);
        h.datos().set(match_keys::info_status_game, title);
        EventCentral::getInstance().send(ProjectEvent::CHANGE_SCREEN, alert_multiplayer_status_ids::fin_multiplayer);
    }

    game_harness h;
    int boards_opened = 0;

private:
    // The client that reaches the store, under the stand-in when there is one.
    template <class Client>
    Client* store_client() {
        if (!h.cloud || !h.cloud->client) return nullptr;
        if (auto* f = dynamic_cast<faulty_client*>(h.cloud->client.get())) return dynamic_cast<Client*>(&f->inner());
        return dynamic_cast<Client*>(h.cloud->client.get());
    }
    static std::function<std::shared_ptr<cloud::cloud_client>(std::shared_ptr<cloud::cloud_client>, cloud::deliver_fn)>
    wrap() {
        return [](std::shared_ptr<cloud::cloud_client> inner, cloud::deliver_fn d) {
            return std::make_shared<faulty_client>(std::move(inner), std::move(d));
        };
    }
    events::lifetime life_;
};

// The embedded store's file in `folder`.
class embedded_place : public cloud_place {
public:
    explicit embedded_place(const std::string& folder) : file_(folder + "/cloud.sqlite") {}
    std::string location() const override { return file_; }
    std::vector<cloud::stored_document> matches() override;
    std::vector<std::string> pushes_to(const std::string& user) override;
    std::vector<nlohmann::json> documents(const std::string& collection, const std::string& key) override;

private:
    std::string file_;
};

// What the store holds, read straight from its file.
inline std::vector<cloud::stored_document> stored_matches(const std::string& cloud_file) {
    cloud::sqlite_cloud_store store({cloud_file, {}, true});
    return store.all_matches();
}
inline std::vector<std::string> pushes_to(const std::string& cloud_file, const std::string& user) {
    cloud::sqlite_cloud_store store({cloud_file, {}, true});
    std::vector<std::string> out;
    for (const auto& m : store.pushes_after(user, 0)) out.push_back(m.text);
    return out;
}
inline std::vector<cloud::stored_document> embedded_place::matches() {
    return stored_matches(file_);
}
inline std::vector<std::string> embedded_place::pushes_to(const std::string& user) {
    return test_support::pushes_to(file_, user);
}
inline std::vector<nlohmann::json> embedded_place::documents(const std::string& collection, const std::string& key) {
    cloud::sqlite_cloud_store store({file_, {}, true});
    const cloud::outcome o = store.execute({cloud::operation::find,
                                            "",
                                            "",
                                            {{"db", cloud::database_name},
                                             {"collection", collection},
                                             {"where", cloud::to_json(cloud::equals("Key", key))},
                                             {"options", cloud::to_json(cloud::find_options{.limit = 100})}}});
    std::vector<nlohmann::json> out;
    for (const auto& d : o.result.documents) out.push_back(d.body);
    return out;
}

}  // namespace test_support
