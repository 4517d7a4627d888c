#pragma once
// The headless harness: a fresh bus, bag and runtime on a manual clock; frames stepped by hand,
// taps routed through hit-testing, and a recorder of what travels on the bus.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/bag.hpp"
#include "engine/runtime.hpp"
#include "events/EventCentral.hpp"
#include "events/GlobalObjects.hpp"

namespace test_support {

// Starts each test from an empty bus and bag and leaves them empty behind it.
class clean_bus {
public:
    clean_bus() { reset(); }
    ~clean_bus() { reset(); }
    static void reset() {
        EventCentral::getInstance().reset();
        GlobalObjects::datos.clear();
    }
};

class harness : public clean_bus {
public:
    explicit harness(int stage_width = 720, int stage_height = 1280)
        : clock(std::make_shared<engine::manual_wall_clock>()), rt(stage_width, stage_height, clock) {}

    engine::stage& stage() { return rt.stage(); }
    engine::bag& datos() { return GlobalObjects::datos; }

    void frames(int n) {
        for (int i = 0; i < n; ++i) rt.step();
    }
    void seconds(double s) { frames(static_cast<int>(std::lround(s * engine::frames_per_second))); }

    // A finger down and up at a stage point, each phase in its own frame, as a player taps.
    void tap(float x, float y, int id = 0) {
        rt.queue_touch(id, engine::touch_phase::began, x, y);
        rt.step();
        rt.queue_touch(id, engine::touch_phase::ended, x, y);
        rt.step();
    }
    // Taps the centre of a node, wherever it stands on the stage.
    void tap(const engine::node& n, int id = 0) {
        auto b = n.bounds_in(&stage());
        tap(b.x + b.width / 2, b.y + b.height / 2, id);
    }

    std::shared_ptr<engine::manual_wall_clock> clock;
    engine::runtime rt;
};

// The value a key holds, failing the test where the key was never written: a key read back as
// its type's default (false, 0, "") reads the same when it was renamed or never set.
// The failure names the caller's line (the builtins are GCC's and Clang's source_location).
inline engine::value written(const engine::bag& d, std::string_view key, const char* file = __builtin_FILE(),
                             int line = __builtin_LINE()) {
    if (!d.has(key)) ADD_FAILURE_AT(file, line) << "the bag holds no " << key;
    return d.get(key);
}

// Records every event on the channels it listens to, as "CHANNEL:id".
class recorder {
public:
    explicit recorder(std::vector<std::string> channels) {
        for (auto& ch : channels)
            EventCentral::getInstance().addEventListener(ch, [this, ch](const ProjectEvent& e) {
                events.push_back(e);
                log.push_back(short_name(ch) + ":" + e.id_text());
            });
    }
    static std::string short_name(const std::string& ch) {
        const std::string prefix = "ProjectEvent.";
        return ch.rfind(prefix, 0) == 0 ? ch.substr(prefix.size()) : ch;
    }
    void clear() {
        events.clear();
        log.clear();
    }
    std::vector<ProjectEvent> events;
    std::vector<std::string> log;
};

}  // namespace test_support
