/*
 * Feeds argument lists to command_line::parse and checks the outcome: an empty string means
 * accepted, other text is the refusal, and the parsed values are then read from the object's
 * public members. Each list goes to a command_line of its own, so a value left by one parse cannot
 * satisfy the checks of another. The tables of bad lists check only that some error came back, not
 * its wording.
 */
#include "app/command_line.hpp"

#include <gtest/gtest.h>

#include <tuple>

TEST(CommandLine, ParsesFlagsAndReportsBadOnes) {
    command_line ok;
    EXPECT_EQ(ok.parse({"--headless", "--screen", "1080x1920", "--frames", "200", "--play", "2:14", "--mode", "timed",
                        "--robot", "--seed", "9"}),
              "");
    EXPECT_TRUE(ok.headless);
    EXPECT_EQ(ok.screen_width, 1080);
    // value() throws when nothing was stored, so a lost flag fails here instead of comparing a
    // default.
    EXPECT_EQ(ok.frames.value(), 200u);
    EXPECT_EQ(ok.play_path, 2);
    EXPECT_EQ(ok.play_level, 14);
    // The last two: the robot plays a level, which neither the gallery nor a lone board has.
    const std::vector<std::vector<std::string>> bad = {
        {"--bogus"},
        {"--screen", "720"},
        {"--frames", "0"},
        {"--frames"},
        {"--play", "5:1"},
        {"--play", "1:51"},
        {"--mode", "fast"},
        {"--headless", "--robot"},
        {"--seed", "-1"},
        {"--play", "1:1", "--robot", "--gallery"},
        {"--board", "DROP", "--play", "1:1", "--robot"},
        {"--play-turn", "45:4"},
        {"--play-turn", "60:7"},
        {"--play-turn", "60"},
        {"--play-turn", "60:4", "--play", "1:1"},
    };
    // The list is printed on failure because nothing else tells which row was accepted.
    for (const auto& args : bad) {
        command_line cl;
        EXPECT_NE(cl.parse(args), "") << ::testing::PrintToString(args);
    }
    // In a window the robot alone waits for the challenge turns the player opens.
    command_line window;
    // The same flag is refused above together with --headless: without a window nobody can open a
    // turn for the robot.
    EXPECT_EQ(window.parse({"--robot"}), "");
    EXPECT_TRUE(window.robot);
}

TEST(CommandLine, TheSocialDirectoryCommandTakesOneEditAndItsDetails) {
    command_line profile;
    EXPECT_EQ(profile.parse({"--social-directory", "d.json", "--add-profile", "1001", "--first-name", "Ann",
                             "--picture", "https://pics.example.org/ann.png", "--login-mark", "cancel"}),
              "");
    EXPECT_EQ(profile.add_profile.value(), "1001");
    EXPECT_EQ(profile.first_name.value(), "Ann");
    EXPECT_EQ(profile.login_mark.value(), "cancel");
    // An option that was not given stays unset, which differs from one given as empty text.
    EXPECT_FALSE(profile.email);
    command_line friends;
    EXPECT_EQ(friends.parse({"--social-directory", "d.json", "--add-friends", "1001,1002"}), "");
    EXPECT_EQ(friends.add_friends.value(), (std::pair<std::string, std::string>{"1001", "1002"}));
    // In order: no directory, no edit, then pairs lacking an id, two edits at once, a profile
    // detail on a friends edit, an unknown mark, and a flag without its value.
    const std::vector<std::vector<std::string>> bad = {
        {"--add-profile", "1"},
        {"--social-directory", "d.json"},
        {"--social-directory", "d.json", "--add-friends", "1001"},
        {"--social-directory", "d.json", "--add-friends", ",1002"},
        {"--social-directory", "d.json", "--add-friends", "1001,"},
        {"--social-directory", "d.json", "--add-profile", "1", "--add-friends", "1,2"},
        {"--social-directory", "d.json", "--first-name", "Ann", "--add-friends", "1,2"},
        {"--social-directory", "d.json", "--add-profile", "1", "--login-mark", "maybe"},
        {"--social-directory", "d.json", "--add-profile"},
    };
    for (const auto& args : bad) {
        command_line cl;
        EXPECT_NE(cl.parse(args), "") << ::testing::PrintToString(args);
    }
}

TEST(CommandLine, PlayTurnTakesTheSettingsOfAMatch) {
    // Only the first row spells out std::tuple: the element type of the list is deduced from it,
    // and the braced rows convert to that type.
    for (const auto& [arg, seconds, letters] : {std::tuple{"60:3", 60, 3}, {"90:5", 90, 5}, {"120:6", 120, 6}}) {
        command_line cl;
        EXPECT_EQ(cl.parse({"--headless", "--play-turn", arg, "--robot"}), "") << arg;
        EXPECT_EQ(cl.turn_seconds, seconds);
        EXPECT_EQ(cl.turn_letters, letters);
    }
}

TEST(CommandLine, HelpAndTheSeedOfARun) {
    for (const char* flag : {"--help", "-h"}) {
        command_line cl;
        EXPECT_EQ(cl.parse({flag}), "") << flag;
        EXPECT_TRUE(cl.help) << flag;
    }
    command_line seeded;
    EXPECT_EQ(seeded.parse({"--seed", "9"}), "");
    EXPECT_EQ(seeded.seed_of_run(), 9u);
    // Asked twice on purpose: reading a given seed must not advance it.
    EXPECT_EQ(seeded.seed_of_run(), 9u);
    // Without --seed each run draws its own.
    command_line unseeded;
    EXPECT_EQ(unseeded.parse({"--headless"}), "");
    EXPECT_FALSE(unseeded.seed);
    // Two calls on one unseeded object differ, so a caller that needs the same seed twice has to
    // keep the first answer.
    EXPECT_NE(unseeded.seed_of_run(), unseeded.seed_of_run());
}
