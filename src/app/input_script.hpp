#pragma once
// Scripted input for headless runs: one action a line.
//   wait N | tap X Y | touch began|moved|ended X Y [id] | back | deactivate | activate | screenshot FILE
//   | open ID (sends the navigation id ID, as a screen's button would, e.g. open open_levels)
// Blank lines and lines starting with # are skipped.
#include <cstddef>
#include <string>
#include <vector>

struct script_action {
    enum class kind { wait, tap, touch_began, touch_moved, touch_ended, back, deactivate, activate, screenshot, open };
    kind what = kind::wait;
    int frames = 0;
    float x = 0, y = 0;
    int id = 0;
    std::string file;
    int line = 0;
};

struct input_script {
    std::vector<script_action> actions;
    // Empty on success; otherwise "line N: what is wrong".
    std::string parse(const std::string& text);
    // The most a script file may weigh: scripts are a few hundred lines.
    static constexpr std::size_t max_bytes = 4 * 1024 * 1024;
    // Reads and parses a script file; only a regular file up to max_bytes is read.
    std::string load(const std::string& path);
};
