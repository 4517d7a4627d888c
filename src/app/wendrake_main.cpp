// The wendrake executable: reads the flags, picks the backend and runs the loop, one function a run
// mode. It and the rest of src/app/ are the shell around the game; nothing in the game includes them.
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <optional>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <iostream>
#include <string>
#include <vector>

#include "Main.hpp"
#include "Root_app.hpp"
#include "app/board_demo.hpp"
#include "app/command_line.hpp"
#include "app/play_level.hpp"
#include "app/play_turn.hpp"
#include "app/robot_player.hpp"
#include "app/script_runner.hpp"
#include "app/state_dump.hpp"
#include "app/store_secret_keeper.hpp"
#include "app/widget_gallery.hpp"
#include "app_stage_wendrake.hpp"
#include "cloud/cloud_setup.hpp"
#include "conect/mc_app42_ids.hpp"
#include "conect/service_labels.hpp"
#include "display/alertas/alert_game.hpp"
#include "display/alertas/alert_game_init.hpp"
#include "display/alertas/alert_game_pause.hpp"
#include "display/alertas/alert_game_status.hpp"
#include "display/keyboard/mc_submit_word_ids.hpp"
#include "display/keyboard/word_files.hpp"
#include "engine/assets/asset_loader.hpp"
#include "engine/audio/recording_audio.hpp"
#include "engine/audio/sound_length.hpp"
#include "engine/runtime.hpp"
#include "engine/services/desktop_services.hpp"
#include "engine/services/local_social_directory.hpp"
#include "engine/store/folder_lock.hpp"
#include "engine_sdl/sdl_audio.hpp"
#include "engine_sdl/sdl_backend.hpp"
#include "engine_sdl/sdl_paths.hpp"
#include "engine_sdl/sdl_url_opener.hpp"
#include "events/GlobalObjects.hpp"
#include "managers/level_state.hpp"
#include "managers/manager_levels_ids.hpp"
#include "managers/manager_shared.hpp"
#include "managers/match_keys.hpp"
#include "screens/zamp_game_multiplayer.hpp"
#include "screens/zamp_game_multiplayer_ids.hpp"
#include "screens/zamp_game_single.hpp"
#include "screens/zamp_game_single_ids.hpp"
#include "screens/zamp_home.hpp"
#include "screens/zamp_home_ids.hpp"

namespace {

// Headless runs without --frames or a script run long enough to reach the home screen.
constexpr std::uint64_t default_headless_frames = 120;
// The robot's own budget: a level that has not ended after this much game time never will.
constexpr std::uint64_t robot_frame_budget = 60ull * 60 * 30;
// Exit status of a robot run that ran out of its budget.
constexpr int robot_out_of_time = 3;

// --list-matches: prints the cloud store's matches, reading only, and opens no window.
int list_matches(const command_line& cl) {
    const std::string path =
        cl.cloud.empty() ? cloud::default_cloud_path(engine_sdl::data_folder(cl.data_dir)) : cl.cloud;
    if (path.empty() || cloud::is_service_address(path)) {
        std::fprintf(stderr, "wendrake: --list-matches reads a cloud store file\n");
        return 1;
    }
    return cloud::print_matches(path, std::cout, std::cerr);
}

// --social-directory: one edit of the local social directory, then the run ends.
int edit_social_directory(const command_line& cl) {
    std::string err;
    if (cl.add_profile)
        err = engine::local_social_directory::add_profile(
            cl.social_directory, {*cl.add_profile, cl.first_name.value_or(""), cl.email.value_or(""),
                                  cl.picture.value_or(""), cl.login_mark.value_or("")});
    else
        err = engine::local_social_directory::add_friendship(cl.social_directory, cl.add_friends->first,
                                                             cl.add_friends->second);
    if (err.empty()) return 0;
    std::fprintf(stderr, "wendrake: %s\n", err.c_str());
    return 1;
}

// The cloud store's settings, the push poll interval read from the services' settings.
cloud::cloud_setup make_cloud_setup(engine::runtime& rt, const command_line& cl, const std::string& data_dir) {
    // The challenges' cloud store: a file that the games of this machine share, unless named.
    // Its answers reach the game through the frame loop's queue.
    cloud::cloud_setup setup{cl.cloud.empty() ? cloud::default_cloud_path(data_dir) : cl.cloud,
                             [&rt](std::function<void()> fn) { rt.post(std::move(fn)); }};
    // The networked service's public application key; the users' secrets come from the store.
    if (auto key = rt.services().settings->text(engine::setting_names::cloud_app_key)) setup.application_key = *key;
    if (auto ms = rt.services().settings->text(engine::setting_names::cloud_push_poll_ms)) {
        long long n = 0;
        const auto [end, ec] = std::from_chars(ms->data(), ms->data() + ms->size(), n);
        if (ec == std::errc() && end == ms->data() + ms->size() && n > 0)
            setup.push_poll_interval = std::chrono::milliseconds(n);
        else
            std::fprintf(stderr, "wendrake: setting %s is not a number of milliseconds above 0; it is ignored\n",
                         engine::setting_names::cloud_push_poll_ms);
    }
    return setup;
}

// One running copy per data folder: a second would write over the first's progress. False, said on
// stderr, when another running copy holds it.
bool lock_data_folder(const std::string& data_dir, std::unique_ptr<engine::folder_lock>& folder) {
    if (data_dir.empty()) return true;
    manager_shared::make_folder(data_dir);
    auto held = engine::folder_lock::outcome::held;
    folder = engine::folder_lock::take(data_dir, held);
    if (held != engine::folder_lock::outcome::taken_by_another) return true;
    std::fprintf(stderr,
                 "wendrake: the data folder '%s' is in use by another copy of the game that is running; "
                 "close that one first\n",
                 data_dir.c_str());
    return false;
}

// The phone's outside services, served on this machine; the connectors find them at once.
void install_services(engine::runtime& rt, const command_line& cl, const std::string& data_dir,
                      engine_sdl::sdl_backend& backend) {
    engine::desktop_service_options services;
    services.data_dir = data_dir;
    services.settings_file = cl.settings_file;
    services.textures = &backend.textures();
    services.links = std::make_shared<engine_sdl::sdl_url_opener>();
    services.labels = service_labels();
    services.look = service_look();
    engine::install_desktop_services(rt, services);
}

// --board NAME: one mechanic's board alone, its assets loaded at once.
void show_board_demo(engine::runtime& rt, engine::asset_loader& loader, std::shared_ptr<engine::asset_store> store,
                     const std::string& board) {
    loader.load_all(nullptr);
    engine::runtime::set_assets(std::move(store));
    build_board_demo(rt.stage(), board);
}

// --gallery: the widgets side by side, their assets loaded at once.
void show_gallery(engine::runtime& rt, engine::asset_loader& loader, std::shared_ptr<engine::asset_store> store) {
    loader.load_all(nullptr);
    engine::runtime::set_assets(std::move(store));
    build_widget_gallery(rt.stage());
}

// The splash is packaged beside the executable, so it shows before the folders load. It is decoded
// on a thread of its own while the window and its renderer open (decoding needs no renderer).
using splash_pixels = std::future<std::optional<engine::decoded_picture>>;
splash_pixels decode_splash() {
    return engine_sdl::sdl_texture_factory::decode_in_background(engine_sdl::sdl_backend::base_path() +
                                                                 "Background_all.png");
}

// The sound card (or silence where none opens), from the device `opening` opened or opens now.
// A headless run opens no audio device at all: the engine's own recording output takes every
// sound asked for, and its effects end after their length (read by the loader) on the run's
// clock, as heard ones do.
std::shared_ptr<engine::audio_output> take_sound(engine::runtime& rt, engine_sdl::sdl_audio::device_opening opening,
                                                 bool headless) {
    if (headless) return std::make_shared<engine::recording_audio>();
    std::string err;
    std::shared_ptr<engine::audio_output> audio = engine_sdl::sdl_audio::open(rt, err, std::move(opening));
    if (audio) return audio;
    std::fprintf(stderr, "wendrake: no sound: %s\n", err.c_str());
    return std::make_shared<engine::null_audio>();
}

// The game: the splash and the loading bar, then the stage object, kept in `scene` once made. The
// sound card, opening meanwhile, is taken when the stage object that plays on it is made.
void start_game(engine::runtime& rt, engine_sdl::sdl_backend& backend, const Main& app, splash_pixels& decoded,
                std::shared_ptr<engine::asset_store> store, std::shared_ptr<engine::asset_loader> loader,
                const std::shared_ptr<engine::kv_store>& progress, engine_sdl::sdl_audio::device_opening& sound,
                std::shared_ptr<engine::audio_output>& audio, std::shared_ptr<app_stage_wendrake>& scene) {
    auto root = std::make_shared<Root_app>();
    rt.stage().add_child(root);
    auto pixels = decoded.get();
    auto splash = pixels ? backend.textures().make_texture("Background_all", *pixels) : nullptr;
    if (!splash) std::fprintf(stderr, "wendrake: cannot read picture 'Background_all'\n");
    root->start(std::move(splash), std::move(store), std::move(loader), app.design().splash_scale,
                [&rt, &scene, &progress, &sound, &audio, headless = backend.headless()] {
                    audio = take_sound(rt, std::move(sound), headless);
                    scene = std::make_shared<app_stage_wendrake>(progress, audio);
                    return scene;
                });
}

// The robot's part of a --play or --play-turn record.
void add_robot_record(engine::record& play, const robot_player* robot) {
    if (!robot) return;
    play["finished"] = robot->finished();
    play["frames"] = static_cast<std::int64_t>(robot->frames());
    play["taps"] = robot->taps();
    engine::list events;
    for (const auto& e : robot->events()) events.emplace_back(e);
    play["events"] = engine::value(std::move(events));
}

// What a turn opened by --play-turn shows at the end of the run, for --dump-state.
engine::record turn_record(const app_stage_wendrake* scene, const play_turn* driver, const robot_player* robot) {
    engine::record turn;
    auto& d = GlobalObjects::datos;
    // The turn's own settings: a claimed match brings those of its creator.
    turn["seconds"] = d.get_int(match_keys::challenge_time);
    turn["letters"] = d.get_int(match_keys::challenge_letters);
    auto board = scene ? find_module<zamp_game_multiplayer>(*scene) : nullptr;
    turn["ended"] = board && board->turn_over();
    turn["stored"] = driver && driver->stored();
    // Who played: the player's cloud identity, and whether the match was their own or claimed.
    const std::string me = d.get_text(mc_app42_keys::localPlayer_id);
    turn["player"] = me;
    turn["first_player"] = !me.empty() && me == d.get_text(match_keys::player_1_id);
    turn[match_keys::info_status_game] = d.get_text(match_keys::info_status_game);
    turn[match_keys::multiplayer_score] = d.get_int(match_keys::multiplayer_score);
    // The words accepted in the turn, in the order they were found.
    turn["words"] = d.get(mc_submit_word_keys::word_takes).is_absent() ? engine::value::make_list()
                                                                       : d.get(mc_submit_word_keys::word_takes);
    add_robot_record(turn, robot);
    return turn;
}

// What a level opened by --play shows at the end of the run, for --dump-state.
engine::record play_record(const command_line& cl, const app_stage_wendrake* scene, const robot_player* robot) {
    engine::record play;
    auto& d = GlobalObjects::datos;
    play["path"] = cl.play_path;
    play["level"] = cl.play_level;
    play["mode"] = d.get_text(zamp_home_keys::single_game_mode);
    play["goal"] = level_state::goal(cl.play_path, cl.play_level);
    play[zamp_game_single_keys::type_end_game] = d.get_text(zamp_game_single_keys::type_end_game);
    play[manager_levels_keys::level_words] = d.get_int(manager_levels_keys::level_words);
    play[manager_levels_keys::level_score] = d.get_int(manager_levels_keys::level_score);
    play["ended"] = d.get_bool(manager_levels_keys::game_end);
    // Which in-game panel is up, for the runs that stop on one, and what the result panel shows
    // when it is that one.
    auto alerts = scene ? find_module<alert_game>(*scene) : nullptr;
    auto status = alerts ? alerts->panel<alert_game_status>() : nullptr;
    const auto up = alerts && alerts->visible() ? alerts->shown_panel() : nullptr;
    std::string panel = up ? "other" : "";
    if (up && up == alerts->panel<alert_game_init>()) panel = "intro";
    if (up && up == alerts->panel<alert_game_pause>()) panel = "pause";
    if (up && up == std::static_pointer_cast<engine::node>(status)) panel = "result";
    play["panel"] = panel;
    if (status && up == status) {
        engine::record shown;
        shown["title"] = status->txt_title->txt_campo->text();
        std::int64_t stars = 0;
        for (const auto& star : status->stars_won) stars += star->visible() ? 1 : 0;
        shown["stars"] = stars;
        shown["coins"] = status->coins_win;
        shown["buttons_awake"] = status->bot_menu->touchable();
        play["result"] = engine::value(std::move(shown));
    }
    add_robot_record(play, robot);
    return play;
}

// The frame loop: scripted taps, --play's level or --play-turn's turn once the stage object
// stands, and the robot.
struct loop_outcome {
    bool play_opened = false;
    bool out_of_budget = false;
    std::unique_ptr<robot_player> robot;
    std::unique_ptr<play_turn> turn;
};

// --dump-state: the run's final state as one JSON object on stdout.
void print_state(engine::runtime& rt, const Main& app, const command_line& cl, const app_stage_wendrake* scene,
                 const loop_outcome& run) {
    const robot_player* robot = run.robot.get();
    state_summary s{.design_width = app.design().width,
                    .design_height = app.design().height,
                    .stage_color = rt.stage().color(),
                    .visible_modules = scene ? scene->visible_modules() : std::vector<std::string>{},
                    .running = rt.running()};
    if (run.play_opened)
        s.play = cl.turn_seconds ? turn_record(scene, run.turn.get(), robot) : play_record(cl, scene, robot);
    std::cout << dump_state(s, GlobalObjects::datos) << std::endl;
}

// A turn the player opened in a window is stored once the cloud connector's outbox holds no
// write: the turn's insert or end write stays there from the turn's end until the store has
// answered it. Runs that open their level or turn by a flag end on their own terms.
bool turn_stored(const command_line& cl) {
    return cl.play_path || cl.turn_seconds || GlobalObjects::datos.get_text(mc_app42_keys::cloud_outbox).empty();
}

loop_outcome run_loop(engine::runtime& rt, engine_sdl::sdl_backend& backend, const command_line& cl,
                      const input_script& script, const std::shared_ptr<app_stage_wendrake>& scene,
                      const std::shared_ptr<cloud::cloud_services>& cloud) {
    auto screenshot = [&](const std::string& file) {
        backend.draw(rt.stage());
        return backend.save_screenshot(file);
    };
    script_runner runner(rt, script, screenshot);
    std::uint64_t frames = cl.frames.value_or(0);
    if (!cl.frames && cl.headless && script.actions.empty() && !cl.robot && !cl.until_home)
        frames = default_headless_frames;
    const bool scripted = !script.actions.empty();
    // --play opens its level as soon as the stage object stands; --robot then plays it.
    loop_outcome out;
    backend.run(rt, frames, [&] {
        // The stage object opens the home screen as it is shown; in a window that frame has been
        // drawn now, headless it is drawn here (runs without a window draw only their last).
        if (cl.until_home && scene && scene->on_stage()) {
            if (cl.headless) backend.draw(rt.stage());
            std::cout << "home" << std::endl;
            return false;
        }
        if (cl.play_path && !out.play_opened && scene && scene->on_stage()) {
            out.play_opened = true;
            play_level(cl.play_path, cl.play_level, cl.mode);
            if (cl.robot)
                out.robot = std::make_unique<robot_player>(rt, find_module<zamp_game_single>(*scene),
                                                           find_module<alert_game>(*scene));
        }
        if (cl.turn_seconds && !out.play_opened && scene && scene->on_stage()) {
            out.play_opened = true;
            if (cl.robot)
                out.robot = std::make_unique<robot_player>(rt, find_module<zamp_game_multiplayer>(*scene),
                                                           find_module<alert_game>(*scene), robot_player::options{});
            out.turn = std::make_unique<play_turn>(*scene, cloud, cl.turn_seconds, cl.turn_letters, out.robot.get(),
                                                   cl.headless);
        }
        // --robot alone, in a window: the robot waits for the turns the player opens from the
        // challenges, and the run ends once the finished turn is in the cloud store.
        if (cl.robot && !cl.play_path && !cl.turn_seconds && !out.robot && scene && scene->on_stage()) {
            robot_player::options opts;
            opts.wait_for_play_button = true;
            out.robot = std::make_unique<robot_player>(rt, find_module<zamp_game_multiplayer>(*scene),
                                                       find_module<alert_game>(*scene), opts);
        }
        // A turn's run ends once the store has its record, not when the robot is done.
        if (out.turn && !out.turn->before_frame()) return false;
        if (out.robot) {
            out.robot->before_frame();
            if (out.robot->finished() && !out.turn && turn_stored(cl)) return false;
            // A window's robot waits for the player as long as the player likes.
            if (out.robot->frames() >= robot_frame_budget && (cl.play_path || cl.turn_seconds)) {
                out.out_of_budget = true;
                return false;
            }
        }
        return !scripted || runner.before_frame() || cl.frames.has_value();
    });
    return out;
}

}  // namespace

int main(int argc, char** argv) {
#if defined(__GLIBC__)
    // Pictures are decoded on worker threads and freed on the game thread once uploaded. With one
    // arena the freed pixels serve the next decode instead of lingering in a worker's own arena,
    // which keeps the peak lower and saves mapping fresh pages for every picture.
    mallopt(M_ARENA_MAX, 1);
#endif
    command_line cl;
    std::string err = cl.parse(std::vector<std::string>(argv + 1, argv + argc));
    if (!err.empty()) {
        std::fprintf(stderr, "wendrake: %s\n%s\n", err.c_str(), command_line::usage());
        return 2;
    }
    if (cl.help) {
        std::printf("%s\n", command_line::usage());
        return 0;
    }
    if (cl.list_matches) return list_matches(cl);
    if (!cl.social_directory.empty()) return edit_social_directory(cl);
    // The game cannot pick or check a word without its lists: a broken installation stops here.
    word_files::set_root(engine_sdl::sdl_backend::base_path());
    if (std::string bad = word_files::check_all(); !bad.empty()) {
        std::fprintf(stderr, "wendrake: %s\n", bad.c_str());
        return 1;
    }
    input_script script;
    if (!cl.script_file.empty()) {
        err = script.load(cl.script_file);
        if (!err.empty()) {
            std::fprintf(stderr, "wendrake: %s: %s\n", cl.script_file.c_str(), err.c_str());
            return 2;
        }
    }
    if (cl.headless) {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }

    std::shared_ptr<engine::wall_clock> clock;
    if (cl.headless) clock = std::make_shared<engine::manual_wall_clock>(engine::system_wall_clock{}.now_ms());
    engine::runtime rt(cl.screen_width, cl.screen_height, clock);
    rt.random().reseed(cl.seed_of_run());

    const bool game = cl.board.empty() && !cl.gallery;
    // Before the first thread that touches SDL (the splash's decoding) starts.
    engine_sdl::settle_cpu_features();
    splash_pixels splash;
    if (game) splash = decode_splash();
    const design_size design = design_size_for_screen(cl.screen_width, cl.screen_height);
    engine_sdl::sdl_backend backend;
    engine_sdl::backend_options opts;
    opts.headless = cl.headless;
    opts.stage_width = design.width;
    opts.stage_height = design.height;
    if (!backend.open(opts, err)) {
        std::fprintf(stderr, "wendrake: cannot open the display: %s\n", err.c_str());
        return 1;
    }
    backend.attach(rt);
    engine_sdl::sdl_audio::device_opening sound;
    if (game && !cl.headless) sound = engine_sdl::sdl_audio::open_device_in_background();

    const std::string data_dir = engine_sdl::data_folder(cl.data_dir);
    std::unique_ptr<engine::folder_lock> folder;
    if (!lock_data_folder(data_dir, folder)) return 1;
    install_services(rt, cl, data_dir, backend);

    // Closed before the runtime.
    cloud::cloud_setup cloud_setup = make_cloud_setup(rt, cl, data_dir);
    auto secrets = std::make_shared<store_secret_keeper>();
    cloud_setup.secrets = secrets;
    std::shared_ptr<cloud::cloud_services> cloud = cloud::open_cloud(cloud_setup);

    // The application object sizes the design stage and creates the connectors.
    Main app(rt, cl.screen_width, cl.screen_height, cloud);

    const std::string base = engine_sdl::sdl_backend::base_path();
    auto store = std::make_shared<engine::asset_store>();
    // Headless, the silent output ends each effect after its length, read from the file's headers.
    engine::asset_loader::sound_decoder sounds;
    if (cl.headless)
        sounds = [](const std::string& name, const std::string& path) {
            auto clip = std::make_shared<engine::sound_clip>();
            clip->name = name;
            clip->path = path;
            clip->duration_seconds = engine::sound_length_seconds(path).value_or(0);
            return clip;
        };
    auto loader = std::make_shared<engine::asset_loader>(*store, backend.textures(), std::move(sounds));
    loader->enqueue_app_folders(base);
    // The home screen's pictures are decoded while the store and the sound card open.
    loader->decode_first(zamp_home::pictures_shown_first());
    loader->start();

    // The player's progress.
    std::shared_ptr<engine::kv_store> progress = manager_shared::open_store(data_dir, rt.now_ms());
    secrets->attach(progress);
    std::shared_ptr<engine::audio_output> audio;
    if (!game) audio = take_sound(rt, {}, cl.headless);

    std::shared_ptr<app_stage_wendrake> scene;
    if (!cl.board.empty())
        show_board_demo(rt, *loader, store, cl.board);
    else if (cl.gallery)
        show_gallery(rt, *loader, store);
    else
        start_game(rt, backend, app, splash, store, loader, progress, sound, audio, scene);

    loop_outcome run = run_loop(rt, backend, cl, script, scene, cloud);
    // A picture still being decoded is dropped: the decoding threads stop before SDL does.
    rt.services().pictures = std::make_shared<engine::no_picture_loader>();
    loader->stop();

    // Every save queued by the last frames is in the file before the process goes.
    progress->sync();
    if (!cl.screenshot.empty() && !backend.save_screenshot(cl.screenshot)) return 1;
    if (cl.dump_state) print_state(rt, app, cl, scene.get(), run);
    const bool robot_ran_out = run.out_of_budget && run.robot && !run.robot->finished();
    if (robot_ran_out)
        std::fprintf(stderr, "wendrake: the robot did not finish %s within %llu frames\n",
                     cl.turn_seconds ? "the challenge turn"
                                     : engine::key("path ", cl.play_path, " level ", cl.play_level).c_str(),
                     static_cast<unsigned long long>(robot_frame_budget));
    std::string turn_failure = run.turn ? run.turn->failure() : std::string();
    if (run.turn && run.robot && turn_failure.empty() && !run.turn->stored() && !robot_ran_out)
        turn_failure = "the run ended before the cloud store had the turn's record";
    const bool turn_failed = !turn_failure.empty();
    if (turn_failed) std::fprintf(stderr, "wendrake: the challenge turn: %s\n", turn_failure.c_str());
    run.turn.reset();
    run.robot.reset();
    // The sound output goes before SDL itself shuts down with the backend, also when the run
    // ended before the stage object took it.
    if (sound.valid()) audio = take_sound(rt, std::move(sound), cl.headless);
    audio.reset();
    return robot_ran_out ? robot_out_of_time : turn_failed ? 1 : 0;
}
