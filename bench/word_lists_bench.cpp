// Loading the 28 word lists at start-up, and one check of a spelled word against the largest list.
#include <benchmark/benchmark.h>

#include "display/keyboard/mc_submit_word.hpp"
#include "display/keyboard/word_files.hpp"
#include "engine/runtime.hpp"
#include "events/EventCentral.hpp"
#include "events/GlobalObjects.hpp"

namespace {
void use_source_lists() {
    word_files::set_root(std::filesystem::path(WENDRAKE_SOURCE_DIR) / "assets");
}
}  // namespace

static void BM_LoadAllWordLists(benchmark::State& state) {
    use_source_lists();
    engine::runtime rt(720, 1280, std::make_shared<engine::manual_wall_clock>());
    std::size_t words = 0;
    for (auto _ : state) {
        EventCentral::getInstance().reset();
        auto service = engine::make<mc_submit_word>();
        rt.stage().add_child(service);
        words = 0;
        for (const auto& f : word_files::all()) words += service->list(f.class_name)->words.size();
        rt.stage().remove_child(service);
    }
    state.counters["words"] = static_cast<double>(words);
    EventCentral::getInstance().reset();
}
BENCHMARK(BM_LoadAllWordLists)->Unit(benchmark::kMillisecond);

// The whole check as the level screen asks for it, a word that is not in the list. The 0.3 s wait
// runs on the manual clock, so only the frames' own work is in the time.
static void BM_CheckAgainstLargestList(benchmark::State& state) {
    use_source_lists();
    EventCentral::getInstance().reset();
    engine::runtime rt(720, 1280, std::make_shared<engine::manual_wall_clock>());
    auto service = engine::make<mc_submit_word>();
    rt.stage().add_child(service);
    auto& d = GlobalObjects::datos;
    d.set("current_path", 3);
    d.set("current_level", 50);
    d.set("level_3_word_length_50", 8);
    d.set("jugando", true);
    d.set("word_takes", engine::value::make_list());
    d.set("input_word", "ZZZZZZZZ");
    int answers = 0;
    EventCentral::getInstance().addEventListener(ProjectEvent::VERIFICA_WORD, [&](const ProjectEvent&) { ++answers; });
    for (auto _ : state) {
        const int before = answers;
        EventCentral::getInstance().send(ProjectEvent::INPUT_LETTER, "verificar_word");
        while (answers == before) rt.step();
    }
    state.counters["list_words"] = static_cast<double>(service->check_list()->words.size());
    EventCentral::getInstance().reset();
    GlobalObjects::datos.clear();
}
BENCHMARK(BM_CheckAgainstLargestList)->Unit(benchmark::kMicrosecond);

namespace {
// The service on its own, set to path 3 level 50, whose check list is the largest (8 letters).
struct word_service_rig {
    engine::runtime rt{720, 1280, std::make_shared<engine::manual_wall_clock>()};
    std::shared_ptr<mc_submit_word> service;
    word_service_rig() {
        use_source_lists();
        EventCentral::getInstance().reset();
        service = engine::make<mc_submit_word>();
        rt.stage().add_child(service);
        auto& d = GlobalObjects::datos;
        d.set("current_path", 3);
        d.set("current_level", 50);
        d.set("level_3_word_length_50", 8);
        d.set("word_takes", engine::value::make_list());
    }
    ~word_service_rig() {
        EventCentral::getInstance().reset();
        GlobalObjects::datos.clear();
    }
};
}  // namespace

// One lookup in the check list, without the 0.3 s wait around it: a word that is not there (0) and
// the list's last word (1).
static void BM_WordCheckLookup(benchmark::State& state) {
    word_service_rig rig;
    const word_list_loader* list = rig.service->check_list();
    const std::string word = state.range(0) ? list->words.back() : "ZZZZZZZZ";
    for (auto _ : state) benchmark::DoNotOptimize(list->has_word(word));
    state.counters["list_words"] = static_cast<double>(list->words.size());
}
BENCHMARK(BM_WordCheckLookup)->Arg(0)->Arg(1)->Unit(benchmark::kNanosecond);

// The target draw ("search_word", answered inside the dispatch) with 0 and 10 words already
// accepted in the level.
static void BM_TargetDraw(benchmark::State& state) {
    word_service_rig rig;
    const word_list_loader* list = rig.service->target_list();
    engine::list takes;
    for (std::int64_t i = 0; i < state.range(0); ++i) takes.emplace_back(list->words[static_cast<std::size_t>(i) * 7]);
    GlobalObjects::datos.set("word_takes", engine::value(std::move(takes)));
    for (auto _ : state) EventCentral::getInstance().send(ProjectEvent::INPUT_LETTER, "search_word");
    state.counters["list_words"] = static_cast<double>(list->words.size());
}
BENCHMARK(BM_TargetDraw)->Arg(0)->Arg(10)->Unit(benchmark::kMicrosecond);
