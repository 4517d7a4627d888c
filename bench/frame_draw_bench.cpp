// The frames the player sees, each frame's logic and drawing timed together on the software
// renderer at 720 x 1280 (the design stage scaled to the device, as in a window): the loading
// screen from the first frame to the hand-over, then a level that the robot plays to a win
// through its level end and the result panel, on the boards that draw the most; and the
// challenges screen receiving the longest match list (500 rows, none with a photo), with the
// memory the list adds. Per phase: the frames, the mean and worst frame, and how many frames
// took over 16.7 ms.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "Main.hpp"
#include "Root_app.hpp"
#include "app/play_level.hpp"
#include "app/robot_player.hpp"
#include "app_stage_wendrake.hpp"
#include "display/alertas/alert_game.hpp"
#include "display/alertas/alert_game_status.hpp"
#include "display/keyboard/word_files.hpp"
#include "engine/assets/asset_loader.hpp"
#include "engine/audio/recording_audio.hpp"
#include "engine/runtime.hpp"
#include "engine/services/service_fakes.hpp"
#include "engine_sdl/sdl_render_target.hpp"
#include "engine_sdl/sdl_texture_factory.hpp"
#include "events/EventCentral.hpp"
#include "events/GlobalObjects.hpp"
#include "screens/zamp_challenges.hpp"
#include "screens/zamp_game_single.hpp"
#include "screens/zamp_home.hpp"

namespace {

// The surface and the runtime are both made at this size, while the stage is laid out at the
// design size that design_size_for_screen gives for it.
constexpr int screen_w = 720, screen_h = 1280;
constexpr double frame_budget_ms = 1000.0 / 60.0;
// 36000 frames, ten minutes of play at 60 a second. It bounds the loops that wait for the stage
// and for the robot, so a game that never ends still returns, and play_from_launch then reports
// false.
constexpr int level_frame_cap = 60 * 60 * 10;

// Running sums for one phase. They add up over every iteration that passes the same map, so the
// mean is total_ms / frames at the end and worst_ms is the worst of all runs.
struct phase_times {
    double total_ms = 0, worst_ms = 0;
    int frames = 0, over = 0;
    void add(double ms) {
        total_ms += ms;
        worst_ms = std::max(worst_ms, ms);
        ++frames;
        // Strictly over: a frame of 16.6 ms adds nothing, one of 16.7 ms adds 1, since the budget
        // is 16.67 ms.
        over += ms > frame_budget_ms ? 1 : 0;
    }
};

// A software renderer on a device-sized surface, as the headless game draws but at the device's
// pixels, with the design stage scaled onto it.
struct software_screen {
    // Owned here, as the renderer is. The renderer draws straight into this surface's pixels, so
    // the surface has to outlive it.
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    software_screen(int design_w, int design_h) {
        // Set before SDL_Init, which reads the variable to pick its video driver; the dummy driver
        // needs no display. The last argument overwrites a value already in the environment.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        SDL_Init(SDL_INIT_VIDEO);
        IMG_Init(IMG_INIT_PNG);
        surface = SDL_CreateRGBSurfaceWithFormat(0, screen_w, screen_h, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(surface);
        // From here on, drawing coordinates are design units and SDL scales them to the 720 x 1280
        // surface, so the cost of scaling is part of each drawn frame.
        SDL_RenderSetLogicalSize(renderer, design_w, design_h);
        // SDL reads this hint when a texture is created, not when it is drawn, so it has to be set
        // before the factory makes its first texture.
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        // This covers filled shapes and lines drawn by the renderer; textures carry a blend mode
        // of their own.
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    }
    ~software_screen() {
        // The reverse of construction: the renderer goes before the surface it draws into, and
        // both before SDL itself shuts down.
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
        IMG_Quit();
        SDL_Quit();
    }
};

// From the first loading frame to the result panel standing still, in a fresh game.
bool play_from_launch(int path, int level, std::map<std::string, phase_times>& out) {
    // The event hub and the data bag are shared by the whole process, so listeners and values left
    // by an earlier benchmark would otherwise reach this game.
    EventCentral::getInstance().reset();
    GlobalObjects::datos.clear();
    bool finished = false;
    {
        // The screen outlives everything that holds its textures.
        const design_size design = design_size_for_screen(screen_w, screen_h);
        software_screen screen(design.width, design.height);
        auto clock = std::make_shared<engine::manual_wall_clock>();
        engine::runtime rt(screen_w, screen_h, clock);
        // A fixed seed, so that the runtime's random draws do not differ from one run to the next
        // and the timings stay comparable.
        rt.random().reseed(7);
        Main app(rt, screen_w, screen_h);
        {
            engine_sdl::sdl_texture_factory textures(screen.renderer);
            engine_sdl::sdl_render_target target(screen.renderer);
            // One game frame: logic, then drawing, under a single real-time reading. Whatever the
            // caller does between two calls stays out of the figures.
            auto frame = [&](phase_times& into) {
                const auto t0 = std::chrono::steady_clock::now();
                rt.step();
                rt.stage().draw(target);
                into.add(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
            };

            const std::string bin = WENDRAKE_BINARY_DIR;
            word_files::set_root(bin);
            auto store = std::make_shared<engine::asset_store>();
            auto loader = std::make_shared<engine::asset_loader>(*store, textures);
            loader->enqueue_app_folders(bin);
            loader->decode_first(zamp_home::pictures_shown_first());  // as the game does
            auto root = std::make_shared<Root_app>();
            rt.stage().add_child(root);
            // Empty until Root_app calls the function given to start, which fills it by reference.
            // The loading loop therefore tests the pointer before asking whether the scene is on
            // stage.
            std::shared_ptr<app_stage_wendrake> scene;
            root->start(textures.load_file("Background_all", bin + "/Background_all.png"), store, loader,
                        app.design().splash_scale, [&] {
                            // The saves live in memory, so a run neither reads progress left by an
                            // earlier one nor leaves any behind.
                            scene = std::make_shared<app_stage_wendrake>(engine::kv_store::open_in_memory(),
                                                                         std::make_shared<engine::recording_audio>());
                            return scene;
                        });
            // The test comes before each frame, so the frame that puts the scene on stage still
            // counts as loading. The digit that starts each phase name keeps the map, which sorts
            // by key, in the order of play.
            for (int i = 0; i < level_frame_cap && !(scene && scene->on_stage()); ++i) frame(out["1 loading"]);

            play_level(path, level, "relax");
            auto alerts = find_module<alert_game>(*scene);
            robot_player robot(rt, find_module<zamp_game_single>(*scene), alerts);
            for (int i = 0; i < level_frame_cap && !robot.finished(); ++i) {
                // The robot acts outside the timed part, so its own thinking adds nothing to the
                // frame.
                robot.before_frame();
                // The check for a null panel matters: without it, no panel shown and no status
                // panel would compare equal and pass for the result. The cast gives both sides the
                // same pointer type.
                const bool result =
                    alerts->visible() && alerts->shown_panel() &&
                    alerts->shown_panel() == std::static_pointer_cast<engine::node>(alerts->panel<alert_game_status>());
                // Chosen from the state before the frame, so a frame that sets "game_end" is still
                // timed as play and the next one as level end. The result panel is tested first
                // and wins while "game_end" is still set.
                const char* phase = result                                      ? "4 result panel"
                                    : GlobalObjects::datos.get_bool("game_end") ? "3 level end"
                                                                                : "2 play";
                frame(out[phase]);
            }
            // Read before the data bag is cleared below. A robot that finished without "COMPLETE",
            // or that ran into the frame cap, gives false.
            finished = robot.finished() && GlobalObjects::datos.get_text("type_end_game") == "COMPLETE";
            // The store and the textures die at the end of this block while the runtime lives on,
            // so the stage, the scene handle and the static asset pointer let go of them first.
            rt.stage().remove_children();
            scene.reset();
            engine::runtime::set_assets(nullptr);
            GlobalObjects::datos.clear();
        }
    }
    EventCentral::getInstance().reset();
    GlobalObjects::datos.clear();
    return finished;
}

// The process's resident memory, in MB.
double resident_mb() {
    // The first two fields of statm are the total and the resident size, both in pages: 25600
    // resident pages of 4096 bytes make 100 MB. If the file cannot be read, both stay 0 and so
    // does the result.
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Mixes the kinds of row by index: match 3 is ended and won by "me", with 3 words each; match 8 is
// still open, with 1 word against 3 and the turn not with "me". Of 500 matches, 167 are ended.
engine::value list_match(int i) {
    const bool ended = i % 3 == 0;
    return engine::value(engine::record{{"player_1_id", "me"},
                                        {"player_2_id", "p" + std::to_string(i)},
                                        {"player_1_alias", "Me"},
                                        {"player_2_alias", "Player " + std::to_string(i)},
                                        {"player_1_photo", ""},
                                        {"player_2_photo", ""},
                                        {"player_1_words", i % 7},
                                        {"player_2_words", i % 5},
                                        {"isMatchEnded", ended},
                                        {"Ganador", ended ? "me" : ""},
                                        {"Turno", i % 2 ? "me" : "p"}});
}

// The challenges screen open and at rest, then the answer of 500 matches and the frames until
// every row is made and drawn; the resident memory before the answer and after.
bool list_of_500(std::map<std::string, phase_times>& out, double& added_mb) {
    EventCentral::getInstance().reset();
    GlobalObjects::datos.clear();
    bool built = false;
    {
        const design_size design = design_size_for_screen(screen_w, screen_h);
        software_screen screen(design.width, design.height);
        auto clock = std::make_shared<engine::manual_wall_clock>();
        engine::runtime rt(screen_w, screen_h, clock);
        rt.random().reseed(7);
        // A fixed status, so the run does not depend on the machine's own connection.
        rt.services().network = std::make_shared<engine::fixed_network_status>(true);
        Main app(rt, screen_w, screen_h);
        {
            engine_sdl::sdl_texture_factory textures(screen.renderer);
            engine_sdl::sdl_render_target target(screen.renderer);
            auto frame = [&](phase_times& into) {
                const auto t0 = std::chrono::steady_clock::now();
                rt.step();
                rt.stage().draw(target);
                into.add(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
            };
            const std::string bin = WENDRAKE_BINARY_DIR;
            word_files::set_root(bin);
            auto store = std::make_shared<engine::asset_store>();
            auto loader = std::make_shared<engine::asset_loader>(*store, textures);
            loader->enqueue_app_folders(bin);
            loader->decode_first(zamp_home::pictures_shown_first());
            auto root = std::make_shared<Root_app>();
            rt.stage().add_child(root);
            std::shared_ptr<app_stage_wendrake> scene;
            root->start(textures.load_file("Background_all", bin + "/Background_all.png"), store, loader,
                        app.design().splash_scale, [&] {
                            scene = std::make_shared<app_stage_wendrake>(engine::kv_store::open_in_memory(),
                                                                         std::make_shared<engine::recording_audio>());
                            return scene;
                        });
            // Kept apart from out, so the start-up frames do not appear among the reported phases.
            phase_times loading;
            for (int i = 0; i < level_frame_cap && !(scene && scene->on_stage()); ++i) frame(loading);
            // Every picture decoded first, so that the list's frames time the list alone.
            for (int i = 0; i < 600; ++i) frame(loading);
            // The same id that list_match gives as player_1_id, set before the screen opens, so
            // that every match in the list belongs to the local player.
            GlobalObjects::datos.set("localPlayer_id", "me");
            EventCentral::getInstance().send(ProjectEvent::CHANGE_SCREEN, "open_challenges");
            for (int i = 0; i < 120; ++i) frame(out["5 challenges at rest"]);
            auto challenges = find_module<zamp_challenges>(*scene);
            engine::list matches;
            // Built before the memory reading and before the clock starts, so neither figure
            // includes making the records themselves.
            for (int i = 0; i < 500; ++i) matches.push_back(list_match(i));
            const double before = resident_mb();
            // References into a std::map stay valid when other keys are added, so this one can be
            // kept for all the frames below.
            auto& list = out["6 list of 500"];
            const auto t0 = std::chrono::steady_clock::now();
            EventCentral::getInstance().send(ProjectEvent::CARGAR_DATOS, "turnos",
                                             {{"turnos", engine::value(std::move(matches))}});
            // The answer arrives inside a frame: its handling counts in that frame's time.
            const double answer_ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
            const auto t1 = std::chrono::steady_clock::now();
            rt.step();
            rt.stage().draw(target);
            // The handling and the frame make one entry: 12 ms for the answer and 9 ms for the
            // frame count as a single 21 ms frame over budget, not as two within it.
            list.add(answer_ms +
                     std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t1).count());
            // Together with the frame above, 121 frames per run go into this phase, so its mean
            // also takes in the frames after the last row is made.
            for (int i = 0; i < 120; ++i) frame(list);
            // Read while the rows are still alive. It is the growth of the whole process, so
            // memory the allocator already held and reused does not show in it.
            added_mb = resident_mb() - before;
            built = challenges->menu->rows().size() == 500;
            rt.stage().remove_children();
            scene.reset();
            engine::runtime::set_assets(nullptr);
            GlobalObjects::datos.clear();
        }
    }
    EventCentral::getInstance().reset();
    GlobalObjects::datos.clear();
    return built;
}

// The benchmark's own time covers the whole run, start-up included; the figures for the list are
// in the counters.
void BM_ListOf500(benchmark::State& state) {
    std::map<std::string, phase_times> t;
    double added_mb = 0;
    for (auto _ : state) {
        if (!list_of_500(t, added_mb)) {
            state.SkipWithError("the list did not make its 500 rows");
            return;
        }
    }
    for (const auto& [phase, p] : t) {
        // Frames and frames over budget are given per run, the mean over all frames and the worst
        // over all runs. Two runs of 121 frames each show as 121.
        state.counters[phase + " frames"] = p.frames / static_cast<double>(state.iterations());
        state.counters[phase + " mean_ms"] = p.frames ? p.total_ms / p.frames : 0;
        state.counters[phase + " worst_ms"] = p.worst_ms;
        state.counters[phase + " over_16.7ms"] = p.over / static_cast<double>(state.iterations());
    }
    // From the last run alone, as each run overwrites it.
    state.counters["6 list of 500 added_MB"] = added_mb;
}

// The path and level come from the BENCHMARK_CAPTURE lines below. A level that is not won stops
// the benchmark before any counter is set, so a lost game never passes for a timing.
void BM_FramesSeen(benchmark::State& state, int path, int level) {
    std::map<std::string, phase_times> t;
    for (auto _ : state) {
        if (!play_from_launch(path, level, t)) {
            state.SkipWithError("the robot did not win the level");
            return;
        }
    }
    for (const auto& [phase, p] : t) {
        state.counters[phase + " frames"] = p.frames / static_cast<double>(state.iterations());
        state.counters[phase + " mean_ms"] = p.frames ? p.total_ms / p.frames : 0;
        state.counters[phase + " worst_ms"] = p.worst_ms;
        state.counters[phase + " over_16.7ms"] = p.over / static_cast<double>(state.iterations());
    }
}

}  // namespace

// The boards that draw the most: the NORMAL level with the most balls, DROP's pile, BUBBLES.
BENCHMARK_CAPTURE(BM_FramesSeen, NORMAL, 1, 31)->Unit(benchmark::kMillisecond)->Iterations(1);
// One iteration is a whole game from launch to result panel, so the count is fixed rather than
// left to the library to raise.
BENCHMARK_CAPTURE(BM_FramesSeen, DROP, 1, 36)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_FramesSeen, BUBBLES, 1, 41)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ListOf500)->Unit(benchmark::kMillisecond)->Iterations(1);
