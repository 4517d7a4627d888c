// The embedded cloud store through its client, each figure a whole round trip from the call to
// the answer handed to the frame loop's queue: a match insert, the claim of a waiting match, the
// match list query of a player with 500 matches, and the delay of a push message from one
// client to another at a given poll interval; and the listing of a store's matches
// (--list-matches), which prints each row as it is read.
#include <benchmark/benchmark.h>

#include <ostream>
#include <streambuf>

#include "bench_dir.hpp"
#include "bench_match.hpp"
#include "cloud/answer_queue.hpp"
#include "cloud/cloud_model.hpp"
#include "cloud/cloud_setup.hpp"
#include "cloud/embedded_cloud_client.hpp"

namespace {

namespace f = cloud::match_fields;
using bench_match::db;
using bench_match::matches;

std::string store_file(const bench_dir& d) {
    return d.path + "/cloud.sqlite";
}

std::unique_ptr<cloud::embedded_cloud_client> client(const bench_dir& d, cloud::answer_queue& q,
                                                     const std::string& user, int poll_ms = 1000) {
    auto c = std::make_unique<cloud::embedded_cloud_client>(
        cloud::embedded_cloud_client::options{store_file(d), q.poster(), std::chrono::milliseconds(poll_ms), {}});
    c->set_user(user);
    return c;
}

nlohmann::json waiting_match(const std::string& creator) {
    return bench_match::waiting_match(creator, "Player", 4);
}

// Makes one call and waits for its answer; the answer's documents, or nothing on a failure.
std::vector<cloud::stored_document> call(cloud::answer_queue& q,
                                         const std::function<void(cloud::result_handler)>& start) {
    bool done = false;
    std::vector<cloud::stored_document> docs;
    start({[&](const cloud::answer& a) { docs = a.documents, done = true; },
           [&](const cloud::cloud_error&) { done = true; }});
    q.drain_until([&] { return done; }, std::chrono::seconds(30));
    return docs;
}

void insert_match(benchmark::State& state) {
    bench_dir d;
    cloud::answer_queue q;
    auto ann = client(d, q, "ann");
    for (auto _ : state) call(q, [&](auto h) { ann->insert(db, matches, waiting_match("ann"), h); });
}
BENCHMARK(insert_match)->Unit(benchmark::kMillisecond)->UseRealTime();

void claim_match(benchmark::State& state) {
    bench_dir d;
    cloud::answer_queue q;
    auto ann = client(d, q, "ann");
    auto bo = client(d, q, "bo");
    for (auto _ : state) {
        state.PauseTiming();
        auto made = call(q, [&](auto h) { ann->insert(db, matches, waiting_match("ann"), h); });
        nlohmann::json claim = made.at(0).body;
        const std::string id = made.at(0).id;
        claim[f::is_new_match] = false, claim[f::match_id] = id, claim[f::id] = id, claim[f::turno] = "bo";
        claim[f::esperando] = "false", claim[f::player_2_id] = "bo", claim[f::player_2_alias] = "Bo";
        state.ResumeTiming();
        if (call(q, [&](auto h) { bo->update_by_id(db, matches, id, claim, h); }).empty())
            state.SkipWithError("the claim was refused");
    }
}
BENCHMARK(claim_match)->Unit(benchmark::kMillisecond)->UseRealTime();

void list_500_matches(benchmark::State& state) {
    bench_dir d;
    cloud::answer_queue q;
    auto ann = client(d, q, "ann");
    auto cy = client(d, q, "cy");
    // The player's 500 matches among as many of another player's.
    for (int i = 0; i < 500; ++i) {
        ann->insert(db, matches, waiting_match("ann"), {});
        cy->insert(db, matches, waiting_match("cy"), {});
    }
    ann->wait_idle();
    cy->wait_idle();
    q.drain();
    const auto list = cloud::match_list_query("ann");
    for (auto _ : state) {
        auto docs = call(q, [&](auto h) { ann->find(db, matches, list.where, list.options, h); });
        if (docs.size() != 500) state.SkipWithError("the list did not hold 500 matches");
    }
}
BENCHMARK(list_500_matches)->Unit(benchmark::kMillisecond)->UseRealTime();

// Counts what it is given and keeps none of it, as a pipe to another program would.
struct counting_sink : std::streambuf {
    std::size_t bytes = 0;
    std::streamsize xsputn(const char*, std::streamsize n) override {
        bytes += static_cast<std::size_t>(n);
        return n;
    }
    int overflow(int c) override {
        ++bytes;
        return c;
    }
};

// The whole listing of a store of that many matches, from opening the file to the last line.
void print_all_matches(benchmark::State& state) {
    bench_dir d;
    {
        cloud::answer_queue q;
        auto ann = client(d, q, "ann");
        for (int i = 0; i < state.range(0); ++i) ann->insert(db, matches, waiting_match("ann"), {});
        ann->wait_idle();
        q.drain();
    }
    std::size_t bytes = 0;
    for (auto _ : state) {
        counting_sink sink;
        std::ostream out(&sink), err(&sink);
        if (cloud::print_matches(store_file(d), out, err) != 0) state.SkipWithError("the listing failed");
        bytes = sink.bytes;
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(print_all_matches)->Arg(10)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

// From the call that sends a message to its arrival at the other client's push listener; the
// argument is the receiver's poll interval in milliseconds.
void push_delay(benchmark::State& state) {
    bench_dir d;
    cloud::answer_queue q;
    auto ann = client(d, q, "ann");
    auto bo = client(d, q, "bo", static_cast<int>(state.range(0)));
    int received = 0;
    bo->set_push_listener([&](const cloud::push_message&) { ++received; });
    call(q, [&](auto h) { bo->store_device_token("bo", bo->device_token(), "Linux", h); });
    for (auto _ : state) {
        const int before = received;
        ann->send_push("bo", "Ann has challenged you!", {});
        q.drain_until([&] { return received > before; }, std::chrono::seconds(30));
    }
}
BENCHMARK(push_delay)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
