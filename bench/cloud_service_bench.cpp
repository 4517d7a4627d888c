// The networked cloud service under a bounded load on loopback: 200 simulated players, each on a
// client of its own, search for a random opponent, claim and end what they find or make a
// waiting match, and load their match list, twelve steps each, then stop. Prints requests per
// second and the 99th-percentile latency from the call to the answer handed to the game thread,
// and counts the matches claimed twice or ended twice (the run is an error unless both are 0).
// It starts a PostgreSQL cluster of its own in a temporary folder, as the tests do.
#include <benchmark/benchmark.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>

#include "bench_dir.hpp"
#include "bench_match.hpp"
#include "cloud/answer_queue.hpp"
#include "cloud/cloud_model.hpp"
#include "cloud/http_cloud_client.hpp"
#include "cloud/secure_random.hpp"
#include "cloud_service.hpp"

namespace {

namespace f = cloud::match_fields;
using bench_match::db;
using bench_match::matches;
using steady = std::chrono::steady_clock;

// Runs the load as 200 chains of callbacks: each step sends one request, and the handler of its
// answer sends the next, until a player has no steps left. The answers wait in one queue that the
// benchmark's own thread drains, so the tallies, latencies and random state are shared by all
// players without a lock. The order is fixed: database cluster, then service, then an account per
// player, then the timed load. Afterwards the tallies per match id show whether two updates won
// the same match.
constexpr int player_count = 200;
constexpr int steps_per_player = 12;

// A PostgreSQL cluster for the run, started and stopped by the tests' own script.
struct cluster {
    // Declared first because folder is built from its path, and destroyed last, so the files are
    // removed only after the destructor has run the stop script.
    bench_dir dir;
    std::string folder, url;
    cluster() : folder(dir.path + "/cluster") {
        ::chmod(dir.path.c_str(), 0711);  // its owner may not be this user
        const std::string script = std::string(WENDRAKE_SOURCE_DIR) + "/tests/server/database_fixture.sh ";
        // The url stays empty when the script fails or leaves no url file, and the benchmark takes
        // an empty url as a failed start.
        if (std::system((script + "start " + folder).c_str()) == 0) std::getline(std::ifstream(folder + "/url"), url);
    }
    ~cluster() {
        const std::string script = std::string(WENDRAKE_SOURCE_DIR) + "/tests/server/database_fixture.sh ";
        // Runs even after a failed start; the exit code is dropped because a destructor has nobody
        // to report it to.
        [[maybe_unused]] int rc = std::system((script + "stop " + folder).c_str());
    }
};

struct load_run {
    // Declared before the clients so that it is destroyed after them: each client holds a poster
    // made from this queue.
    cloud::answer_queue queue;
    std::vector<std::unique_ptr<cloud::http_cloud_client>> clients;
    std::vector<double> latencies_ms;
    // Successful updates per match id. A count above 1 means that the service accepted the same
    // claim or the same end more than once.
    std::map<std::string, int> claims, ends;
    int finished = 0;
    // Must not be zero, since the shifts and xors would then give zero for ever. The seed is
    // fixed, but players draw in the order their answers arrive, so runs can differ.
    std::uint64_t draw = 0x9e3779b97f4a7c15ULL;

    // One xorshift step, reduced to 0 to n - 1; n must be above zero. roll(4) == 0 therefore holds
    // for about one step in four.
    int roll(int n) {
        draw ^= draw << 13, draw ^= draw >> 7, draw ^= draw << 17;
        return static_cast<int>(draw % static_cast<std::uint64_t>(n));
    }

    // One request, its latency recorded when the answer reaches this thread.
    cloud::result_handler timed(std::function<void(const cloud::answer&)> ok, std::function<void()> failed) {
        // Taken while the arguments of the client call are being built, so the latency covers the
        // call itself, the service and the wait in the queue.
        auto start = steady::now();
        return {[this, start, ok](const cloud::answer& a) {
                    latencies_ms.push_back(std::chrono::duration<double, std::milli>(steady::now() - start).count());
                    ok(a);
                },
                [this, start, failed](const cloud::cloud_error&) {
                    // A failed request is a sample too, so the percentiles and the request count
                    // include refused claims and searches that end in an error.
                    latencies_ms.push_back(std::chrono::duration<double, std::milli>(steady::now() - start).count());
                    failed();
                }};
    }

    // left counts steps, not requests. A list load is one request, a search followed by an insert
    // is two, and a search with its claim and end is three, so 200 players with 12 steps send
    // between 2400 and 7200 requests.
    void step(int player, int left) {
        if (left == 0) {
            ++finished;
            return;
        }
        auto& c = *clients[player];
        const std::string me = "player-" + std::to_string(player);
        // Each path through a step must call this once, on success and on failure alike. A path
        // without it would stall the player, and finished would never reach player_count.
        auto next = [this, player, left] { step(player, left - 1); };
        if (roll(4) == 0) {
            auto list = cloud::match_list_query(me);
            return c.find(db, matches, list.where, list.options, timed([next](auto&) { next(); }, next));
        }
        auto open = cloud::random_open_match_query(me);
        c.find(db, matches, open.where, open.options,
               timed(
                   [this, &c, me, next](const cloud::answer& a) {
                       const auto& found = a.documents.at(0);
                       // The claim starts as a copy of the whole document found, so the fields not
                       // changed here go back with the values that the search returned.
                       nlohmann::json claim = found.body;
                       claim[f::is_new_match] = false, claim[f::match_id] = found.id, claim[f::id] = found.id;
                       claim[f::turno] = me, claim[f::esperando] = "false", claim[f::player_2_id] = me;
                       const std::string id = found.id;
                       // A claim that fails is not tallied and its match is not ended; the player
                       // just goes on to the next step.
                       c.update_by_id(db, matches, id, claim,
                                      timed(
                                          [this, &c, id, claim, next](const cloud::answer&) {
                                              ++claims[id];
                                              nlohmann::json end = claim;
                                              end[f::is_match_ended] = true, end[f::turno] = "";
                                              end[f::player_2_words] = roll(9);
                                              c.update_by_id(db, matches, id, end,
                                                             timed(
                                                                 [this, id, next](const cloud::answer&) {
                                                                     ++ends[id];
                                                                     next();
                                                                 },
                                                                 next));
                                          },
                                          next));
                   },
                   [this, &c, me, next] {
                       // Reached when the search fails for whatever reason. The match inserted
                       // here is what later searches of other players can find and claim.
                       c.insert(db, matches, bench_match::waiting_match(me, "P", roll(9)),
                                timed([next](auto&) { next(); }, next));
                   }));
    }
};

void BM_cloud_service_200_players(benchmark::State& state) {
    cluster pg;
    if (pg.url.empty()) return state.SkipWithError("PostgreSQL did not start");
    cloud_service::service_settings s;
    s.database_url = pg.url;
    // Port 0 lets the system pick a free port, so the clients ask the service for its port once it
    // has started.
    s.listen_port = 0;
    s.secret_key = cloud::random_hex(32);
    s.application_key = cloud::random_hex(32);
    s.threads = 256;
    s.database_connections = 16;
    // Declared after the cluster, so it is destroyed first and the database is still running while
    // the service shuts down.
    cloud_service::service svc(s);
    std::string error;
    if (!svc.start(error)) return state.SkipWithError(error.c_str());

    for (auto _ : state) {
        load_run run;
        auto keeper = std::make_shared<cloud::memory_secret_keeper>();
        int created = 0;
        for (int i = 0; i < player_count; ++i) {
            cloud::http_cloud_client::options o;
            o.address = "http://127.0.0.1:" + std::to_string(svc.port());
            o.application_key = s.application_key;
            o.secrets = keeper;
            o.deliver = run.queue.poster();
            run.clients.push_back(std::make_unique<cloud::http_cloud_client>(std::move(o)));
            const std::string me = "player-" + std::to_string(i);
            run.clients.back()->set_user(me);
            // Both handlers add to created, so it counts answers, not accounts, and one refused
            // account does not hold up the wait below.
            run.clients.back()->create_user(me, "pw", me + "@mail.example",
                                            {[&](auto&) { ++created; }, [&](auto&) { ++created; }});
        }
        run.queue.drain_until([&] { return created == player_count; }, std::chrono::seconds(60));

        const auto start = steady::now();
        // This only sends the first request of each player; the rest go out from the handlers that
        // run while the queue is drained below.
        for (int i = 0; i < player_count; ++i) run.step(i, steps_per_player);
        run.queue.drain_until([&] { return run.finished == player_count; }, std::chrono::minutes(5));
        const double seconds = std::chrono::duration<double>(steady::now() - start).count();

        std::sort(run.latencies_ms.begin(), run.latencies_ms.end());
        // Takes index q times the count, rounded down and held to the last sample. With 250 sorted
        // latencies, 0.99 gives 247.5 and so index 247, the third largest.
        const auto at = [&](double q) {
            return run.latencies_ms.empty()
                       ? 0.0
                       : run.latencies_ms[std::min(run.latencies_ms.size() - 1,
                                                   static_cast<std::size_t>(q * run.latencies_ms.size()))];
        };
        int claimed_twice = 0, ended_twice = 0;
        // Adds 1 per match with more than one claim, so a match claimed three times still counts
        // once.
        for (const auto& [id, n] : run.claims) claimed_twice += n > 1;
        for (const auto& [id, n] : run.ends) ended_twice += n > 1;
        state.counters["requests_per_s"] = static_cast<double>(run.latencies_ms.size()) / seconds;
        state.counters["p50_ms"] = at(0.50);
        state.counters["p99_ms"] = at(0.99);
        state.counters["requests"] = static_cast<double>(run.latencies_ms.size());
        state.counters["matches_ended"] = static_cast<double>(run.ends.size());
        state.counters["claimed_twice"] = claimed_twice;
        state.counters["ended_twice"] = ended_twice;
        if (run.finished != player_count) state.SkipWithError("the players did not finish in time");
        if (claimed_twice || ended_twice) state.SkipWithError("a match was claimed or ended twice");
    }
}
// One iteration is a whole load. Real time is used because much of the work happens off this
// thread; it includes creating the accounts, which requests_per_s leaves out.
BENCHMARK(BM_cloud_service_200_players)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
