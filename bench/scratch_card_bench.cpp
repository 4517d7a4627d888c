// The scratch card under a fast finger: one frame with the stroke's head stamped at once and the
// queue behind it drained, ten stamps a cell, committed once.
#include <benchmark/benchmark.h>

#include "display/elements/mc_board_scratch.hpp"
#include "events/EventCentral.hpp"
#include "events/GlobalObjects.hpp"

namespace {

void BM_ScratchStrokeFrame(benchmark::State& state) {
    EventCentral::getInstance().reset();
    GlobalObjects::datos.clear();
    auto& d = GlobalObjects::datos;
    d.set("screenWidth", 654);
    d.set("screenHeight", 1163);
    d.set("bonus_day", 1);
    engine::list table;
    for (int i = 0; i < 16; ++i) table.emplace_back(i < 5 ? std::string(1, "BONUS"[i]) : std::string("$25"));
    d.set("bonus_prizes_day_1", engine::value(std::move(table)));
    engine::runtime rt(654, 1163, std::make_shared<engine::manual_wall_clock>());
    auto board = engine::make<mc_board_scratch>(327.0f, 581.0f);
    rt.stage().add_child(board);
    board->init();
    for (int i = 0; i < 60; ++i) rt.step();
    board->start_game();
    const auto c = board->cells[5]->local_to_global(0, 0);
    rt.queue_touch(0, engine::touch_phase::began, c.x - 60, c.y);
    rt.step();
    // A finger sweeping the given pixels a frame back and forth across the cell.
    float x = -60;
    float dx = static_cast<float>(state.range(0));
    for (auto _ : state) {
        x += dx;
        if (x > 60 || x < -60) dx = -dx, x += 2 * dx;
        rt.queue_touch(0, engine::touch_phase::moved, c.x + x, c.y);
        rt.step();
    }
    benchmark::DoNotOptimize(board->cells[5]->stamps_drawn());
    EventCentral::getInstance().reset();
    GlobalObjects::datos.clear();
}
BENCHMARK(BM_ScratchStrokeFrame)->Arg(10)->Arg(40);

}  // namespace
