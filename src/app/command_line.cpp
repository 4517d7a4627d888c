/*
 * Fills a command_line from the argument list in one pass from left to right, then checks which
 * flags may stand together. The first problem found ends parse with its text, and fields already
 * written keep their values, so a caller must not use them after an error. The small parsers below
 * accept a text only when all of it is a number within bounds. The seed is settled apart from
 * parsing, when seed_of_run is called.
 */
#include "app/command_line.hpp"

#include <charconv>
#include <chrono>
#include <random>

#include "app/board_demo.hpp"

namespace {

// The whole text must be digits: "12x" stops at the x, so p is not the end and the result is
// false. Signs, leading spaces, an empty text and a number too large for 64 bits fail too.
bool parse_u64(const std::string& s, std::uint64_t& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return !s.empty() && ec == std::errc() && p == s.data() + s.size();
}

// Both bounds are inclusive. out is written before the range is tested, so it can hold a refused
// number after false.
bool parse_int(const std::string& s, int& out, int lo, int hi) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return !s.empty() && ec == std::errc() && p == s.data() + s.size() && out >= lo && out <= hi;
}

// Splits at the first separator: "720x1280" gives 720 and 1280, while "720x1280x2" leaves "1280x2"
// for b and fails. a may already be changed when b is refused.
bool parse_pair(const std::string& s, char sep, int& a, int& b, int lo_a, int hi_a, int lo_b, int hi_b) {
    auto at = s.find(sep);
    if (at == std::string::npos) return false;
    return parse_int(s.substr(0, at), a, lo_a, hi_a) && parse_int(s.substr(at + 1), b, lo_b, hi_b);
}

}  // namespace

const char* command_line::usage() {
    return "usage: wendrake [--headless] [--screen WxH] [--frames N] [--seed S] [--data-dir DIR] [--settings FILE]\n"
           "                [--cloud PATH|URL] [--script FILE] [--screenshot FILE.png] [--dump-state]\n"
           "                [--play P:L] [--mode relax|timed] [--play-turn SECONDS:LETTERS] [--robot] [--gallery]\n"
           "                [--until-home] [--board NORMAL|DROP|ANAGRAM|HERO|FIREWORKS|BUBBLES|SHOOTING] "
           "[--list-matches]\n"
           "       wendrake --social-directory FILE --add-profile ID [--first-name NAME] [--email ADDRESS]\n"
           "                [--picture URL] [--login-mark cancel|fail]\n"
           "       wendrake --social-directory FILE --add-friends ID,ID\n"
           "       wendrake --help | -h";
}

std::uint64_t command_line::seed_of_run() const {
    // Tests whether a seed was given, not its value, so --seed 0 is honoured. Without the flag,
    // two calls may give two different numbers.
    if (seed) return *seed;
    // The high-resolution clock is mixed in as well: a secure source that fails, or that some
    // library gives as a fixed sequence, must still not deal every launch alike.
    std::uint64_t drawn =
        static_cast<std::uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
    try {
        std::random_device secure;
        // Each draw gives 32 bits, so two of them fill the 64. The cast must come before the
        // shift, as shifting a 32-bit value by 32 is undefined. XOR keeps the clock's bits in the
        // mix even if both draws are constant.
        drawn ^= (static_cast<std::uint64_t>(secure()) << 32) ^ secure();
    } catch (const std::exception&) {
        // No secure source on this system: the clock alone.
    }
    return drawn;
}

std::string command_line::parse(const std::vector<std::string>& args) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as the current flag's value and moves i past it, so the loop
        // does not read it as a flag. It does not look at the text: "--cloud --robot" makes the
        // cloud path "--robot". The reference a still names the flag afterwards.
        auto value = [&](std::string& out) -> bool {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            help = true;
            // Leaves at once: later flags are not read and the checks after the loop are skipped,
            // so help works beside an incomplete command. A bad flag before it still wins.
            return {};
        }
        if (a == "--headless") {
            headless = true;
        } else if (a == "--dump-state") {
            dump_state = true;
        } else if (a == "--gallery") {
            gallery = true;
        } else if (a == "--until-home") {
            until_home = true;
        } else if (a == "--list-matches") {
            list_matches = true;
        } else if (a == "--robot") {
            robot = true;
        } else if (a == "--screen") {
            if (!value(v) || !parse_pair(v, 'x', screen_width, screen_height, 64, 16384, 64, 16384))
                return "--screen wants WxH, for instance 720x1280";
        } else if (a == "--frames") {
            std::uint64_t n = 0;
            // The number goes to a local first, so frames stays unset unless the value is good.
            if (!value(v) || !parse_u64(v, n) || n == 0) return "--frames wants a whole number above 0";
            frames = n;
        } else if (a == "--seed") {
            std::uint64_t n = 0;
            if (!value(v) || !parse_u64(v, n)) return "--seed wants a whole number";
            seed = n;
        } else if (a == "--data-dir") {
            // An empty text is how main recognises that flags such as --script, --screenshot and
            // --social-directory were not given. An explicit empty value is therefore refused, or
            // it would be ignored without a word.
            if (!value(data_dir) || data_dir.empty()) return "--data-dir wants a folder";
        } else if (a == "--settings") {
            if (!value(settings_file) || settings_file.empty()) return "--settings wants a file";
        } else if (a == "--cloud") {
            if (!value(cloud) || cloud.empty()) return "--cloud wants a file or an address";
        } else if (a == "--script") {
            if (!value(script_file) || script_file.empty()) return "--script wants a file";
        } else if (a == "--screenshot") {
            if (!value(screenshot) || screenshot.empty()) return "--screenshot wants a file name";
        } else if (a == "--social-directory") {
            if (!value(social_directory) || social_directory.empty()) return "--social-directory wants a file";
        } else if (a == "--add-profile" || a == "--first-name" || a == "--email" || a == "--picture" ||
                   a == "--login-mark") {
            // Binds to one of five optionals of the same type, so one assignment serves all the
            // flags. An empty value is accepted here and still counts as given: --email "" without
            // --add-profile is an error.
            auto& field = a == "--add-profile"  ? add_profile
                          : a == "--first-name" ? first_name
                          : a == "--email"      ? email
                          : a == "--picture"    ? picture
                                                : login_mark;
            if (!value(v)) return a + " wants a value";
            field = v;
        } else if (a == "--add-friends") {
            // A missing value is treated like a missing comma, so one message covers both.
            const std::size_t comma = value(v) ? v.find(',') : std::string::npos;
            // Both sides must hold something: ",7" and "7," are refused. Only the first comma
            // splits, so "a,b,c" gives "a" and "b,c".
            if (comma == std::string::npos || comma == 0 || comma + 1 == v.size())
                return "--add-friends wants two profile ids, ID,ID";
            add_friends = std::make_pair(v.substr(0, comma), v.substr(comma + 1));
        } else if (a == "--board") {
            if (!value(board) || !is_board_mechanic(board))
                return "--board wants NORMAL, DROP, ANAGRAM, HERO, FIREWORKS, BUBBLES or SHOOTING";
        } else if (a == "--play") {
            // Paths start at 1, which leaves a play_path of 0 to mean that --play was not given.
            if (!value(v) || !parse_pair(v, ':', play_path, play_level, 1, 4, 1, 50))
                return "--play wants PATH:LEVEL with a path 1 to 4 and a level 1 to 50";
        } else if (a == "--play-turn") {
            // The range alone would let 75:4 through, so the three allowed lengths are tested
            // again. turn_seconds of 0 is left to mean that the flag was not given.
            if (!value(v) || !parse_pair(v, ':', turn_seconds, turn_letters, 60, 120, 3, 6) ||
                (turn_seconds != 60 && turn_seconds != 90 && turn_seconds != 120))
                return "--play-turn wants SECONDS:LETTERS with 60, 90 or 120 seconds and 3 to 6 letters";
        } else if (a == "--mode") {
            if (!value(mode) || (mode != "relax" && mode != "timed")) return "--mode wants relax or timed";
        } else {
            return "unknown flag '" + a + "'";
        }
    }
    // These checks wait until every flag has been read, so the order in which flags are typed does
    // not matter.
    const bool profile_detail = first_name || email || picture || login_mark;
    if ((add_profile || add_friends) && social_directory.empty())
        return "--add-profile and --add-friends need --social-directory FILE";
    if (add_profile && add_friends) return "--add-profile and --add-friends are two commands: give one";
    if (profile_detail && !add_profile)
        return "--first-name, --email, --picture and --login-mark go with --add-profile";
    // main sends any run with a social directory to edit_social_directory, which reads add_friends
    // whenever add_profile is unset. One of the two must therefore be set here.
    if (!social_directory.empty() && !add_profile && !add_friends)
        return "--social-directory wants --add-profile or --add-friends";
    if (login_mark && *login_mark != "cancel" && *login_mark != "fail") return "--login-mark wants cancel or fail";
    if (play_path && turn_seconds) return "--play and --play-turn do not go together";
    // In a window the robot may also wait for the challenge turns the player opens.
    if (robot && headless && play_path == 0 && turn_seconds == 0)
        return "--robot needs --play P:L or --play-turn SECONDS:LETTERS when --headless";
    if (robot && (gallery || !board.empty())) return "--robot plays a level: it does not go with --gallery or --board";
    return {};
}
