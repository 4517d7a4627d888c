// The local store on disk: a full load at start-up (open the file, read every key into the data
// bag) and the largest save group, "save_won" (504 keys in one transaction).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "bench_dir.hpp"
#include "engine/runtime.hpp"
#include "events/EventCentral.hpp"
#include "events/GlobalObjects.hpp"
#include "managers/manager_shared.hpp"

namespace {

std::shared_ptr<manager_shared> load(engine::runtime& rt, const std::string& dir) {
    EventCentral::getInstance().reset();
    auto m = engine::make<manager_shared>(manager_shared::open_store(dir, rt.now_ms()));
    rt.stage().add_child(m);
    EventCentral::getInstance().send(ProjectEvent::SHARED_EVENT, "init_app");
    return m;
}

void full_load(benchmark::State& state) {
    bench_dir dir;
    engine::runtime rt{720, 1280, std::make_shared<engine::manual_wall_clock>()};
    load(rt, dir.path)->remove_from_parent();  // the first run writes the file
    for (auto _ : state) {
        GlobalObjects::datos.clear();
        auto m = load(rt, dir.path);
        benchmark::DoNotOptimize(GlobalObjects::datos.size());
        m->remove_from_parent();
    }
    EventCentral::getInstance().reset();
}
BENCHMARK(full_load)->Unit(benchmark::kMillisecond);

// What the game thread pays for "save_won" (the copy into the open commit and its hand-over to
// the store's worker), and the whole durable commit as the worker writes it.
void save_won(benchmark::State& state) {
    bench_dir dir;
    engine::runtime rt{720, 1280, std::make_shared<engine::manual_wall_clock>()};
    auto m = load(rt, dir.path);
    const bool durable = state.range(0) != 0;
    int round = 0;
    for (auto _ : state) {
        ++round;
        GlobalObjects::datos.set("level_1_score_1", round);
        EventCentral::getInstance().send(ProjectEvent::SHARED_EVENT, "save_won");
        if (durable) {
            m->store().sync();
        } else {
            m->store().commit_staged();
            state.PauseTiming();  // the worker writes it meanwhile, off the game thread
            m->store().sync();
            state.ResumeTiming();
        }
    }
    m->store().sync();
    EventCentral::getInstance().reset();
}
BENCHMARK(save_won)->ArgName("durable")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
