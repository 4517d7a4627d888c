/*
 * Turns script text into a list of actions, one for each line that is neither blank nor a comment,
 * and stops at the first line it cannot read. load fetches the file's text under the size limit
 * and hands it to parse, which splits each line into words, picks the action by the first word and
 * checks the word count before it reads the arguments.
 */
#include "app/input_script.hpp"

#include <charconv>
#include <sstream>

#include "engine/small_file.hpp"

namespace {

bool to_float(const std::string& s, float& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return !s.empty() && ec == std::errc() && p == s.data() + s.size();
}

bool to_int(const std::string& s, int& out, int lo) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return !s.empty() && ec == std::errc() && p == s.data() + s.size() && out >= lo;
}

}  // namespace

// Starts from an empty list, so a second parse replaces the first. On an error the actions read
// before the bad line stay in the list.
std::string input_script::parse(const std::string& text) {
    std::istringstream in(text);
    std::string line;
    int number = 0;
    actions.clear();
    while (std::getline(in, line)) {
        // Counted before the skip below, so blank and comment lines keep the numbers in step with
        // the file.
        ++number;
        std::istringstream words(line);
        std::vector<std::string> w;
        // Splitting on white space also drops a carriage return at the line's end, but it means a
        // file name cannot hold a space.
        for (std::string s; words >> s;) w.push_back(s);
        if (w.empty() || w[0][0] == '#') continue;
        script_action a;
        a.line = number;
        const auto fail = [&](const std::string& why) { return "line " + std::to_string(number) + ": " + why; };
        const std::string& verb = w[0];
        if (verb == "wait") {
            if (w.size() != 2 || !to_int(w[1], a.frames, 0)) return fail("wait wants a number of frames");
        } else if (verb == "tap") {
            a.what = script_action::kind::tap;
            if (w.size() != 3 || !to_float(w[1], a.x) || !to_float(w[2], a.y)) return fail("tap wants X Y");
        } else if (verb == "touch") {
            // Four words leave id at 0; "touch moved 10 20 1" has five and sets it to 1.
            if (w.size() < 4 || w.size() > 5) return fail("touch wants began|moved|ended X Y [id]");
            if (w[1] == "began")
                a.what = script_action::kind::touch_began;
            else if (w[1] == "moved")
                a.what = script_action::kind::touch_moved;
            else if (w[1] == "ended")
                a.what = script_action::kind::touch_ended;
            else
                return fail("touch wants began, moved or ended");
            if (!to_float(w[2], a.x) || !to_float(w[3], a.y)) return fail("touch wants X Y");
            if (w.size() == 5 && !to_int(w[4], a.id, 0)) return fail("touch id must be a whole number");
        } else if (verb == "back" || verb == "deactivate" || verb == "activate") {
            if (w.size() != 1) return fail(verb + " takes nothing");
            a.what = verb == "back"         ? script_action::kind::back
                     : verb == "deactivate" ? script_action::kind::deactivate
                                            : script_action::kind::activate;
        } else if (verb == "screenshot") {
            if (w.size() != 2) return fail("screenshot wants a file name");
            a.what = script_action::kind::screenshot;
            a.file = w[1];
        } else if (verb == "open") {
            if (w.size() != 2) return fail("open wants a navigation id");
            a.what = script_action::kind::open;
            // The navigation id travels in file, the action's only text field.
            a.file = w[1];
        } else {
            return fail("unknown action '" + verb + "'");
        }
        actions.push_back(a);
    }
    return {};
}

std::string input_script::load(const std::string& path) {
    auto file = engine::read_small_file(path, max_bytes);
    if (!file.ok()) return "the script " + file.error;
    return parse(file.text);
}
