#pragma once
// What the cloud tests need of a form of the store: clients over one shared store, calls that
// wait for their answer (and check that it did not come inside the call), and match documents
// as the game builds them. The service tests build the same suite once more over the networked
// form, whose table holds that form.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cloud/answer_queue.hpp"
#include "cloud/cloud_client.hpp"
#include "cloud/cloud_model.hpp"
#include "cloud/embedded_cloud_client.hpp"
#ifdef WENDRAKE_NETWORKED_FORM
#include "networked_form.hpp"
#endif

namespace cloud_test {

struct cloud_form {
    std::string name;
    // Callers are proven, not named: a document under a Key is written by that Key's user only,
    // and moving it to another Key is the social-network switch, not an update.
    bool owned_keys = false;
    // A client of this form over the store kept in the folder `place` (one folder, one store).
    std::function<std::unique_ptr<cloud::cloud_client>(const std::string& place, cloud::answer_queue& queue,
                                                       std::function<std::int64_t()> clock)>
        make;
};

inline void PrintTo(const cloud_form& f, std::ostream* os) {
    *os << f.name;
}

inline std::string store_file(const std::string& place) {
    return place + "/cloud.sqlite";
}

inline std::vector<cloud_form> cloud_forms() {
#ifdef WENDRAKE_NETWORKED_FORM
    return {{"networked", true, server_test::networked_client_at}};
#else
    return {{"embedded", false,
             [](const std::string& place, cloud::answer_queue& queue, std::function<std::int64_t()> clock) {
                 return std::make_unique<cloud::embedded_cloud_client>(cloud::embedded_cloud_client::options{
                     store_file(place), queue.poster(), std::chrono::milliseconds(20), std::move(clock)});
             }}};
#endif
}

struct result {
    bool answered = false, ok = false;
    cloud::answer answer;
    cloud::cloud_error error;
    // Set when the answer arrived before the call returned.
    bool inside_the_call = false;

    cloud::failure_kind kind() const { return error.kind; }
    const nlohmann::json& body(std::size_t i = 0) const { return answer.documents.at(i).body; }
    const std::string& id(std::size_t i = 0) const { return answer.documents.at(i).id; }
};

// Starts one call with a handler and waits on `queue` for its answer.
inline result await(cloud::answer_queue& queue, const std::function<void(cloud::result_handler)>& start) {
    auto r = std::make_shared<result>();
    bool returned = false;
    start({[r, &returned](const cloud::answer& a) {
               r->answered = true, r->ok = true, r->answer = a, r->inside_the_call = !returned;
           },
           [r, &returned](const cloud::cloud_error& e) {
               r->answered = true, r->ok = false, r->error = e, r->inside_the_call = !returned;
           }});
    returned = true;
    EXPECT_FALSE(r->answered) << "an answer arrived inside the call";
    EXPECT_TRUE(queue.drain_until([&] { return r->answered; }, std::chrono::seconds(20))) << "no answer came";
    return *r;
}

inline const char* kind_name(const result& r) {
    return r.ok ? "success" : cloud::failure_name(r.error.kind);
}

// A match as the match manager inserts it after the creator's turn.
inline nlohmann::json new_match(const std::string& creator, const std::string& second = "", int words = 5,
                                nlohmann::json config = {90, 5}) {
    namespace f = cloud::match_fields;
    const bool waiting = second.empty();
    return {{f::is_new_match, true},
            {f::is_match_ended, false},
            {f::match_config, config},
            {f::turno, second},
            {f::ganador, ""},
            {f::rendido, ""},
            {f::esperando, waiting ? "true" : "false"},
            {f::player_1_activo, true},
            {f::player_1_id, creator},
            {f::player_1_alias, "Ann"},
            {f::player_1_photo, ""},
            {f::player_1_words, words},
            {f::player_2_activo, true},
            {f::player_2_id, second},
            {f::player_2_alias, waiting ? "Opponent" : "Bo"},
            {f::player_2_photo, ""},
            {f::player_2_words, 0}};
}

// The claim copy a random search writes over the found match.
inline nlohmann::json claim_of(const nlohmann::json& found, const std::string& id, const std::string& joiner) {
    namespace f = cloud::match_fields;
    nlohmann::json c = found;
    c[f::is_new_match] = false;
    c[f::match_id] = id;
    c[f::id] = id;
    c[f::turno] = joiner;
    c[f::esperando] = "false";
    c[f::player_2_id] = joiner;
    c[f::player_2_alias] = "Joiner";
    c[f::player_2_words] = 0;
    return c;
}

// The second player's end write.
inline nlohmann::json end_of(const nlohmann::json& stored, const std::string& id, int words,
                             const std::string& claimed_winner = "") {
    namespace f = cloud::match_fields;
    nlohmann::json e = stored;
    e.erase(f::id);
    e[f::is_new_match] = false;
    e[f::is_match_ended] = true;
    e[f::match_id] = id;
    e[f::turno] = "";
    e[f::ganador] = claimed_winner;
    e[f::esperando] = "false";
    e[f::player_2_words] = words;
    return e;
}

}  // namespace cloud_test
