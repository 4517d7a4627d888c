/*
 * Keeps one best total in memory and mirrors it to a small JSON file. The constructor reads the
 * file, sign_in marks the player signed in from a deferred call, and report_score then raises the
 * total and writes it out at once. The leaderboard id is ignored, so scores for different ids
 * compete for the same total.
 */
#include "engine/services/local_leaderboard.hpp"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace engine {

local_leaderboard::local_leaderboard(std::string path, defer_fn defer, std::shared_ptr<service_overlay> overlay)
    : path_(std::move(path)), defer_(std::move(defer)), overlay_(std::move(overlay)) {
    load();
}

void local_leaderboard::load() {
    std::ifstream in(path_, std::ios::binary);
    if (!in) return;  // nothing reported yet
    std::ostringstream text;
    text << in.rdbuf();
    in.close();
    nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
    // Accepts whole numbers from 0 up; 3.5, -1, a text or a missing field sends the file down the
    // damaged path, as does an empty file.
    if (!doc.is_discarded() && doc.is_object() && doc.contains("best_total") && doc["best_total"].is_number_integer() &&
        doc["best_total"].get<std::int64_t>() >= 0) {
        best_ = doc["best_total"].get<std::int64_t>();
        return;
    }
    // Kept aside rather than overwritten, so that a damaged file can still be looked at.
    const auto stamp =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    const std::string aside = path_ + ".damaged-" + std::to_string(stamp);
    std::error_code ec;
    // The total stays 0 from here, and the next save would replace a file left at the old path.
    std::filesystem::rename(path_, aside, ec);
    std::fprintf(stderr, "wendrake: the leaderboard file %s is damaged; moved to %s, starting from 0\n", path_.c_str(),
                 ec ? "nowhere (it could not be moved)" : aside.c_str());
}

// Writes a temporary file and renames it over the real one, so a failed write leaves the last
// saved total in place. The inner block closes the stream before the rename.
void local_leaderboard::save() const {
    const std::string tmp = path_ + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) {
            std::fprintf(stderr, "wendrake: cannot write the leaderboard file %s\n", path_.c_str());
            return;
        }
        out << nlohmann::json{{"best_total", best_}}.dump() << "\n";
        if (!out.flush()) {
            std::fprintf(stderr, "wendrake: cannot write the leaderboard file %s\n", path_.c_str());
            return;
        }
    }
    std::error_code ec;
    std::filesystem::rename(tmp, path_, ec);
    if (ec) std::fprintf(stderr, "wendrake: cannot write the leaderboard file %s\n", path_.c_str());
}

void local_leaderboard::sign_in(sign_in_listener listener) {
    std::weak_ptr<local_leaderboard> self = weak_from_this();
    auto answer = [self, listener = std::move(listener)] {
        auto me = self.lock();
        if (!me) return;
        me->signed_in_ = true;
        if (listener.signed_in) listener.signed_in();
    };
    if (defer_) defer_(std::move(answer));
}

void local_leaderboard::show_leaderboard(const std::string&) {
    if (overlay_) overlay_->show_panel(panel_for(best_), {});
}

service_overlay::panel local_leaderboard::panel_for(std::int64_t best) {
    return {"Leaderboard", {"Your best total", std::to_string(best)}, "OK"};
}

// With a best of 500, a report of 500 or less writes nothing and 620 is saved. If that save fails,
// 620 still counts for this run.
void local_leaderboard::report_score(const std::string&, std::int64_t score) {
    if (!signed_in_ || score <= best_) return;
    best_ = score;
    save();
}

}  // namespace engine
