// The networked cloud service under bounded loads on loopback, as its clients use it: simulated
// players, each on a client of its own that keeps its connections open and, once its device is
// registered, a long poll waiting as the game does. Each player searches for a random opponent,
// claims and ends what it finds or makes a waiting match, and loads its match list, twelve steps,
// then stops. Runs 200, 1000 and 5000 players against 1, 2 and 4 instances of the service
// executable on one database, and prints requests per second, the 50th and 99th percentile
// latency from the call to the answer handed to the game thread, failed calls, ended matches and
// the matches claimed or ended twice (the run is an error unless both are 0). Also: 5000
// connected players who think before each step (0 to 10 s), one idle call's latency on a kept-open
// connection, and the database's own floor on this machine (pgbench, a single-row insert and
// update per transaction, as the service's writes).
//
// The players run in child processes of up to 1250 each, so that no process runs out of file
// descriptors. The service measured is WENDRAKE_BENCH_CLOUD_EXE when set (another build of
// wendrake-cloud, to compare), else this build's. It starts a PostgreSQL cluster of its own in a
// temporary folder, as the tests do.
#include <benchmark/benchmark.h>
#include <httplib.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <thread>

#include "bench_dir.hpp"
#include "bench_match.hpp"
#include "cloud/answer_queue.hpp"
#include "cloud/cloud_model.hpp"
#include "cloud/http_cloud_client.hpp"
#include "cloud/secure_random.hpp"
#include "cloud/service_protocol.hpp"
#include "cloud_service_keys.hpp"
#include "pg_connection.hpp"
#include "support/loopback.hpp"

namespace {

namespace f = cloud::match_fields;
using bench_match::db;
using bench_match::matches;
using steady = std::chrono::steady_clock;

constexpr int players_per_process = 1250;
constexpr auto setup_limit = std::chrono::seconds(60);
constexpr auto run_limit = std::chrono::seconds(90);

void raise_file_limit() {
    rlimit files{};
    if (::getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
        files.rlim_cur = files.rlim_max;
        ::setrlimit(RLIMIT_NOFILE, &files);
    }
}

std::string fixture_script() {
    return std::string(WENDRAKE_SOURCE_DIR) + "/tests/server/database_fixture.sh ";
}

// A PostgreSQL cluster for the whole program, started and stopped by the tests' own script.
struct cluster {
    bench_dir dir;
    std::string folder, url;
    int databases = 0;
    cluster() : folder(dir.path + "/cluster") {
        ::chmod(dir.path.c_str(), 0711);  // its owner may not be this user
        if (std::system((fixture_script() + "start " + folder).c_str()) == 0)
            std::getline(std::ifstream(folder + "/url"), url);
    }
    ~cluster() { [[maybe_unused]] int rc = std::system((fixture_script() + "stop " + folder).c_str()); }
    // A fresh database of the cluster, for one run.
    std::string fresh_database() {
        const std::string name = "bench_" + std::to_string(++databases);
        cloud_service::pg_connection c(url);
        c.exec("CREATE DATABASE " + name);
        return url.substr(0, url.rfind('/') + 1) + name;
    }
    static cluster& shared() {
        static cluster c;
        return c;
    }
};

std::string service_executable() {
    if (const char* other = std::getenv("WENDRAKE_BENCH_CLOUD_EXE"); other && *other) return other;
    return std::string(WENDRAKE_BINARY_DIR) + "/server/wendrake-cloud";
}

// Instances of the service executable over one database, stopped when this goes.
struct instances {
    bench_dir dir;
    std::vector<pid_t> pids;
    std::vector<int> ports;
    std::string application_key = cloud::random_hex(32);

    instances(const std::string& database_url, int count) {
        namespace keys = cloud_service_keys;
        const std::string secret = cloud::random_hex(32);
        for (int i = 0; i < count; ++i) {
            const int port = loopback::free_port();
            const std::string file = dir.path + "/cloud-" + std::to_string(i) + ".json";
            // All players come from one loopback address here; in use they come from thousands.
            std::ofstream(file) << nlohmann::json{
                {keys::database_url, database_url},
                {keys::listen, "127.0.0.1:" + std::to_string(port)},
                {keys::secret_key, secret},
                {keys::application_key, application_key},
                {keys::threads, 256},
                {keys::database_connections, 16},
                {keys::connections_per_address,
                 100000}}.dump();
            ::chmod(file.c_str(), 0600);
            const pid_t pid = ::fork();
            if (pid == 0) {
                raise_file_limit();
                const std::string exe = service_executable();
                ::execl(exe.c_str(), exe.c_str(), "--settings", file.c_str(), nullptr);
                ::_exit(127);
            }
            pids.push_back(pid);
            ports.push_back(port);
        }
        for (int port : ports) loopback::wait_until_serving(port, std::chrono::seconds(10));
    }
    ~instances() {
        for (pid_t p : pids) ::kill(p, SIGKILL);
        for (pid_t p : pids) ::waitpid(p, nullptr, 0);
    }
};

struct load_run {
    cloud::answer_queue queue;
    std::vector<std::unique_ptr<cloud::http_cloud_client>> clients;
    std::vector<std::string> names;
    std::vector<double> latencies_ms;
    std::vector<std::string> claims, ends;
    int finished = 0, failures = 0;
    std::chrono::milliseconds think{0};
    // The players thinking, by when they take their next step; run on this thread.
    std::multimap<steady::time_point, std::function<void()>> thinking;
    std::mt19937_64 draw;

    int roll(int n) { return static_cast<int>(draw() % static_cast<std::uint64_t>(n)); }

    // One request, its latency recorded when the answer reaches this thread.
    cloud::result_handler timed(std::function<void(const cloud::answer&)> ok, std::function<void()> failed) {
        auto start = steady::now();
        return {[this, start, ok](const cloud::answer& a) {
                    latencies_ms.push_back(std::chrono::duration<double, std::milli>(steady::now() - start).count());
                    ok(a);
                },
                [this, start, failed](const cloud::cloud_error& e) {
                    latencies_ms.push_back(std::chrono::duration<double, std::milli>(steady::now() - start).count());
                    // A lost claim or no waiting match is the store's answer; a failure is a call
                    // that got no answer after the client's own retries.
                    if (e.kind == cloud::failure_kind::unavailable) ++failures;
                    failed();
                }};
    }

    // The player's next step, after a pause of 0 to twice `think` when players think.
    void after_thinking(int player, int left) {
        if (think.count() == 0) return step(player, left);
        const auto pause = std::chrono::milliseconds(roll(static_cast<int>(2 * think.count()) + 1));
        thinking.emplace(steady::now() + pause, [this, player, left] { step(player, left); });
    }

    void step(int player, int left) {
        if (left == 0) {
            ++finished;
            return;
        }
        auto next = [this, player, left] { after_thinking(player, left - 1); };
        auto& c = *clients[player];
        const std::string& me = names[player];
        if (roll(4) == 0) {
            // The game's list is two finds, its own matches and then the challenges still waiting.
            auto own = cloud::own_matches_query(me);
            auto waiting = cloud::open_challenges_query(me);
            auto second = [this, &c, waiting, next] {
                c.find(db, matches, waiting.where, waiting.options, timed([next](auto&) { next(); }, next));
            };
            return c.find(db, matches, own.where, own.options, timed([second](auto&) { second(); }, second));
        }
        auto open = cloud::random_open_match_query(me);
        c.find(db, matches, open.where, open.options,
               timed(
                   [this, &c, me, next](const cloud::answer& a) {
                       const auto& found = a.documents.at(0);
                       nlohmann::json claim = found.body;
                       claim[f::is_new_match] = false, claim[f::match_id] = found.id, claim[f::id] = found.id;
                       claim[f::turno] = me, claim[f::esperando] = "false", claim[f::player_2_id] = me;
                       const std::string id = found.id;
                       c.update_by_id(db, matches, id, claim,
                                      timed(
                                          [this, &c, id, claim, next](const cloud::answer&) {
                                              claims.push_back(id);
                                              nlohmann::json end = claim;
                                              end[f::is_match_ended] = true, end[f::turno] = "";
                                              end[f::player_2_words] = roll(9);
                                              c.update_by_id(db, matches, id, end,
                                                             timed(
                                                                 [this, id, next](const cloud::answer&) {
                                                                     ends.push_back(id);
                                                                     next();
                                                                 },
                                                                 next));
                                          },
                                          next));
                   },
                   [this, &c, me, next] {
                       c.insert(db, matches, bench_match::waiting_match(me, "P", roll(9)),
                                timed([next](auto&) { next(); }, next));
                   }));
    }
};

// What a child process of players reports, one item a line.
struct report {
    std::vector<double> latencies_ms;
    std::vector<std::string> claims, ends;
    int players = 0, set_up = 0, finished = 0, failures = 0;
    double seconds = 0, setup_seconds = 0;
};

// Runs `first`..`first + count` players in this (child) process, against `ports` in turn.
// Tells the parent on `out` when they are set up, waits for a byte on `in`, plays, reports.
void play(int first, int count, const std::vector<int>& ports, const std::string& app_key,
          std::chrono::milliseconds think, int steps, int in, int out) {
    raise_file_limit();
    load_run run;
    run.think = think;
    run.draw.seed(static_cast<std::uint64_t>(first) * 7919 + 17);
    auto keeper = std::make_shared<cloud::memory_secret_keeper>();
    int created = 0, registered = 0;
    for (int i = 0; i < count; ++i) {
        cloud::http_cloud_client::options o;
        o.address = "http://127.0.0.1:" + std::to_string(ports[static_cast<std::size_t>(first + i) % ports.size()]);
        o.application_key = app_key;
        o.secrets = keeper;
        o.deliver = run.queue.poster();
        run.clients.push_back(std::make_unique<cloud::http_cloud_client>(std::move(o)));
        run.names.push_back("player-" + std::to_string(first + i));
        auto& c = *run.clients.back();
        const std::string me = run.names.back();
        c.set_user(me);
        auto registers = [&c, me, &registered] {
            c.store_device_token(me, c.device_token(), "android",
                                 {[&](auto&) { ++registered; }, [&](auto&) { ++registered; }});
        };
        c.create_user(
            me, "pw", me + "@mail.example",
            {[&, registers](auto&) { ++created, registers(); }, [&, registers](auto&) { ++created, registers(); }});
    }
    const auto setting_up = steady::now();
    run.queue.drain_until([&] { return registered == count; }, setup_limit);
    std::ostringstream said;
    said << "set_up " << registered << "\nsetup_seconds "
         << std::chrono::duration<double>(steady::now() - setting_up).count() << "\n";
    const std::string ready = "r";
    [[maybe_unused]] auto w = ::write(out, ready.data(), 1);
    char go = 0;
    [[maybe_unused]] auto r = ::read(in, &go, 1);

    const auto start = steady::now();
    // Connected players are somewhere between their turns when the run starts: each one's first
    // step comes after a pause too, or every player would call at the same instant, a burst that
    // players who think between turns never make (and that would be all of the tail measured).
    for (int i = 0; i < count; ++i) run.after_thinking(i, steps);
    const auto give_up = start + run_limit;
    while (run.finished < count && steady::now() < give_up) {
        while (!run.thinking.empty() && run.thinking.begin()->first <= steady::now()) {
            auto next = std::move(run.thinking.begin()->second);
            run.thinking.erase(run.thinking.begin());
            next();
        }
        const auto until = run.thinking.empty() ? give_up : std::min(give_up, run.thinking.begin()->first);
        // A step that becomes due while waiting (a shorter pause than the first's) ends the wait too.
        run.queue.drain_until(
            [&] {
                return run.finished == count || (!run.thinking.empty() && run.thinking.begin()->first <= steady::now());
            },
            std::chrono::duration_cast<std::chrono::milliseconds>(until - steady::now()) +
                std::chrono::milliseconds(1));
    }
    const double seconds = std::chrono::duration<double>(steady::now() - start).count();
    said << "players " << count << "\nfinished " << run.finished << "\nfailures " << run.failures << "\nseconds "
         << seconds << "\n";
    for (double ms : run.latencies_ms) said << "ms " << ms << "\n";
    for (const auto& id : run.claims) said << "claim " << id << "\n";
    for (const auto& id : run.ends) said << "end " << id << "\n";
    const std::string text = said.str();
    for (std::size_t sent = 0; sent < text.size();) {
        const auto n = ::write(out, text.data() + sent, text.size() - sent);
        if (n <= 0) break;
        sent += static_cast<std::size_t>(n);
    }
    ::close(out);
    // The clients' threads are not waited for: the process ends here.
    ::_exit(0);
}

report load(int players, const instances& svc, std::chrono::milliseconds think, int steps) {
    struct child {
        pid_t pid;
        int to, from;
    };
    std::vector<child> children;
    for (int first = 0; first < players; first += players_per_process) {
        int down[2], up[2];
        if (::pipe(down) != 0 || ::pipe(up) != 0) break;
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(down[1]), ::close(up[0]);
            play(first, std::min(players_per_process, players - first), svc.ports, svc.application_key, think, steps,
                 down[0], up[1]);
        }
        ::close(down[0]), ::close(up[1]);
        children.push_back({pid, down[1], up[0]});
    }
    for (auto& c : children) {
        char ready = 0;
        [[maybe_unused]] auto r = ::read(c.from, &ready, 1);
    }
    for (auto& c : children) {
        [[maybe_unused]] auto w = ::write(c.to, "g", 1);
        ::close(c.to);
    }
    report all;
    for (auto& c : children) {
        std::string text;
        char buf[65536];
        for (;;) {
            const auto n = ::read(c.from, buf, sizeof buf);
            if (n <= 0) break;
            text.append(buf, static_cast<std::size_t>(n));
        }
        ::close(c.from);
        ::waitpid(c.pid, nullptr, 0);
        std::istringstream in(text);
        std::string what;
        while (in >> what) {
            if (what == "ms") {
                double ms;
                in >> ms;
                all.latencies_ms.push_back(ms);
            } else if (what == "claim" || what == "end") {
                std::string id;
                in >> id;
                (what == "claim" ? all.claims : all.ends).push_back(id);
            } else {
                double n;
                in >> n;
                if (what == "set_up") all.set_up += static_cast<int>(n);
                if (what == "players") all.players += static_cast<int>(n);
                if (what == "finished") all.finished += static_cast<int>(n);
                if (what == "failures") all.failures += static_cast<int>(n);
                if (what == "seconds") all.seconds = std::max(all.seconds, n);
                if (what == "setup_seconds") all.setup_seconds = std::max(all.setup_seconds, n);
            }
        }
    }
    return all;
}

void count(benchmark::State& state, report& run) {
    std::sort(run.latencies_ms.begin(), run.latencies_ms.end());
    const auto at = [&](double q) {
        return run.latencies_ms.empty()
                   ? 0.0
                   : run.latencies_ms[std::min(run.latencies_ms.size() - 1,
                                               static_cast<std::size_t>(q * run.latencies_ms.size()))];
    };
    std::map<std::string, int> claims, ends;
    for (const auto& id : run.claims) ++claims[id];
    for (const auto& id : run.ends) ++ends[id];
    int claimed_twice = 0, ended_twice = 0;
    for (const auto& [id, n] : claims) claimed_twice += n > 1;
    for (const auto& [id, n] : ends) ended_twice += n > 1;
    state.counters["requests_per_s"] = run.seconds > 0 ? static_cast<double>(run.latencies_ms.size()) / run.seconds : 0;
    state.counters["p50_ms"] = at(0.50);
    state.counters["p90_ms"] = at(0.90);
    state.counters["p99_ms"] = at(0.99);
    state.counters["p999_ms"] = at(0.999);
    state.counters["setup_s"] = run.setup_seconds;
    state.counters["requests"] = static_cast<double>(run.latencies_ms.size());
    // Failed calls, and the players who did not get through their steps in time.
    state.counters["failures"] = run.failures + (run.players - run.finished);
    state.counters["not_set_up"] = run.players - run.set_up;
    state.counters["matches_ended"] = static_cast<double>(ends.size());
    state.counters["claimed_twice"] = claimed_twice;
    state.counters["ended_twice"] = ended_twice;
    if (claimed_twice || ended_twice) state.SkipWithError("a match was claimed or ended twice");
}

void run_players(benchmark::State& state, std::chrono::milliseconds think, int steps) {
    auto& pg = cluster::shared();
    if (pg.url.empty()) return state.SkipWithError("PostgreSQL did not start");
    const int players = static_cast<int>(state.range(0)), count_of_instances = static_cast<int>(state.range(1));
    for (auto _ : state) {
        instances svc(pg.fresh_database(), count_of_instances);
        for (int port : svc.ports)
            if (!loopback::wait_until_serving(port, {})) return state.SkipWithError("the service did not start");
        auto run = load(players, svc, think, steps);
        count(state, run);
    }
}

// Players back to back, as many calls as the service answers.
void BM_cloud_service_players(benchmark::State& state) {
    run_players(state, std::chrono::milliseconds(0), 12);
}
BENCHMARK(BM_cloud_service_players)
    ->ArgsProduct({{200, 1000, 5000}, {1, 2, 4}})
    ->ArgNames({"players", "instances"})
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

// Connected players, who think before each step as a player between turns (0 to 10 s), six
// steps each.
void BM_cloud_service_connected_players(benchmark::State& state) {
    run_players(state, std::chrono::milliseconds(5000), 6);
}
BENCHMARK(BM_cloud_service_connected_players)
    ->Args({1000, 1})
    ->Args({5000, 1})
    ->Args({5000, 4})
    ->ArgNames({"players", "instances"})
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

// One player's find on a kept-open connection, the connection idle for the argument's
// milliseconds between calls.
void BM_cloud_service_idle_call(benchmark::State& state) {
    auto& pg = cluster::shared();
    if (pg.url.empty()) return state.SkipWithError("PostgreSQL did not start");
    const auto pause = state.range(0);
    for (auto _ : state) {
        instances svc(pg.fresh_database(), 1);
        int up[2];
        if (::pipe(up) != 0) return state.SkipWithError("no pipe");
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(up[0]);
            cloud::answer_queue q;
            cloud::http_cloud_client::options o;
            o.address = "http://127.0.0.1:" + std::to_string(svc.ports[0]);
            o.application_key = svc.application_key;
            o.secrets = std::make_shared<cloud::memory_secret_keeper>();
            o.deliver = q.poster();
            cloud::http_cloud_client c(std::move(o));
            c.set_user("ann");
            bool done = false;
            c.create_user("ann", "pw", "ann@mail.example", {[&](auto&) { done = true; }, [&](auto&) { done = true; }});
            q.drain_until([&] { return done; }, std::chrono::seconds(10));
            std::vector<double> ms;
            for (int i = 0; i < 41; ++i) {
                std::this_thread::sleep_for(std::chrono::milliseconds(pause));
                auto list = cloud::match_list_query("ann");
                const auto start = steady::now();
                done = false;
                c.find(db, matches, list.where, list.options,
                       {[&](auto&) { done = true; }, [&](auto&) { done = true; }});
                q.drain_until([&] { return done; }, std::chrono::seconds(10));
                if (i > 0) ms.push_back(std::chrono::duration<double, std::milli>(steady::now() - start).count());
            }
            std::sort(ms.begin(), ms.end());
            const std::string text = std::to_string(ms[ms.size() / 2]) + " " + std::to_string(ms.back());
            [[maybe_unused]] auto w = ::write(up[1], text.data(), text.size());
            ::_exit(0);
        }
        ::close(up[1]);
        char buf[128] = {};
        [[maybe_unused]] auto r = ::read(up[0], buf, sizeof buf - 1);
        ::close(up[0]);
        ::waitpid(pid, nullptr, 0);
        double median = 0, worst = 0;
        std::istringstream(buf) >> median >> worst;
        state.counters["median_ms"] = median;
        state.counters["max_ms"] = worst;
    }
}
BENCHMARK(BM_cloud_service_idle_call)
    ->Arg(20)
    ->Arg(200)
    ->ArgName("idle_ms")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The database's own capacity here: pgbench with 16 clients for 10 s, each transaction one
// single-row insert and one single-row update of a JSONB document, as the service's writes.
void BM_pgbench_floor(benchmark::State& state) {
    auto& pg = cluster::shared();
    if (pg.url.empty()) return state.SkipWithError("PostgreSQL did not start");
    std::string pgbench;
    for (const char* v : {"17", "16", "15", "14", "13"})
        if (std::string p = std::string("/usr/lib/postgresql/") + v + "/bin/pgbench"; ::access(p.c_str(), X_OK) == 0) {
            pgbench = p;
            break;
        }
    if (pgbench.empty()) return state.SkipWithError("no pgbench");
    for (auto _ : state) {
        const std::string url = pg.fresh_database();
        {
            cloud_service::pg_connection c(url);
            c.exec(
                "CREATE TABLE floor_docs (id bigserial PRIMARY KEY, owner text NOT NULL, body jsonb NOT NULL, "
                "updated_at bigint NOT NULL)");
            c.exec(
                "INSERT INTO floor_docs (owner, body, updated_at) SELECT 'p' || g, '{\"words\": 0}', 0 FROM "
                "generate_series(1, 100000) g");
        }
        bench_dir dir;
        const std::string script = dir.path + "/floor.sql";
        std::ofstream(script)
            << "\\set n random(1, 100000)\n"
               "INSERT INTO floor_docs (owner, body, updated_at) VALUES ('p' || :n, "
               "'{\"words\": 3, \"esperando\": \"true\"}', :n);\n"
               "UPDATE floor_docs SET body = body || '{\"words\": 5}', updated_at = :n WHERE id = :n;\n";
        const std::string out = dir.path + "/floor.out";
        const std::string command = pgbench + " -n -c 16 -j 8 -T 10 -f " + script + " '" + url + "' > " + out + " 2>&1";
        if (std::system(command.c_str()) != 0) return state.SkipWithError("pgbench failed");
        std::ifstream in(out);
        std::string line;
        double tps = 0;
        while (std::getline(in, line))
            if (line.rfind("tps = ", 0) == 0) tps = std::atof(line.c_str() + 6);
        state.counters["transactions_per_s"] = tps;
        state.counters["statements_per_s"] = 2 * tps;
    }
}
BENCHMARK(BM_pgbench_floor)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
