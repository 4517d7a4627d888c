#pragma once
// The game's command line. Parsing never exits: a bad flag comes back as an error text.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct command_line {
    bool headless = false;
    int screen_width = 720, screen_height = 1280;
    std::optional<std::uint64_t> frames;
    // The random source's seed; without --seed every run draws a fresh one (seed_of_run).
    std::optional<std::uint64_t> seed;
    std::string data_dir, settings_file, cloud, script_file, screenshot;
    bool dump_state = false;
    // --play P:L
    int play_path = 0, play_level = 0;
    std::string mode = "relax";
    // --play-turn SECONDS:LETTERS: a challenge turn against a random opponent, with those match options.
    int turn_seconds = 0, turn_letters = 0;
    // With --play or --play-turn the robot plays that; alone, in a window, it plays every
    // challenge turn the player opens, and the run ends once such a turn is in the cloud store.
    bool robot = false;
    // The widget gallery: every label preset, the buttons and the small widgets on one screen.
    bool gallery = false;
    // Ends the run once the first frame of the home screen is drawn, saying "home" on stdout
    // then: how start-up is timed.
    bool until_home = false;
    // A physics board of one mechanic on its own, to watch and play its balls.
    std::string board;
    // Print the cloud store's matches and exit.
    bool list_matches = false;
    // Edit the local social directory at that file and exit: add a profile, or make two
    // profiles friends.
    std::string social_directory;
    std::optional<std::string> add_profile, first_name, email, picture, login_mark;
    std::optional<std::pair<std::string, std::string>> add_friends;

    // --help or -h: print the usage on stdout and exit 0.
    bool help = false;

    // Empty on success; otherwise what was wrong.
    std::string parse(const std::vector<std::string>& args);
    // --seed's value, or else one drawn from the system's secure random source (the
    // high-resolution clock where that source fails), so that no two launches deal alike.
    std::uint64_t seed_of_run() const;
    static const char* usage();
};
