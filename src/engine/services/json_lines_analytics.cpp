#include "engine/services/json_lines_analytics.hpp"

#include <nlohmann/json.hpp>

namespace engine {

namespace {
// Cuts to at most n bytes without splitting a UTF-8 sequence.
std::string cap_utf8(const std::string& s, std::size_t n) {
    if (s.size() <= n) return s;
    std::size_t end = n;
    while (end > 0 && (static_cast<unsigned char>(s[end]) & 0xC0) == 0x80) --end;
    return s.substr(0, end);
}
}  // namespace

json_lines_analytics::json_lines_analytics(std::string path, std::function<std::int64_t()> now_ms)
    : path_(std::move(path)), now_ms_(std::move(now_ms)) {}

json_lines_analytics::~json_lines_analytics() {
    if (file_) std::fclose(file_);
}

void json_lines_analytics::start(const analytics_start&) {
    // The key and the version are for a remote service; a local file has no use for them.
}

std::string json_lines_analytics::line_for(const std::string& name, std::int64_t time_ms) {
    nlohmann::ordered_json line;
    line["event"] = cap_utf8(name, max_name_bytes);
    line["time_ms"] = time_ms;
    // Bytes that are not UTF-8 become U+FFFD rather than breaking the line.
    return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void json_lines_analytics::log_event(const std::string& name) {
    if (failed_) return;
    if (!file_) {
        file_ = std::fopen(path_.c_str(), "ab");
        if (!file_) {
            failed_ = true;
            std::fprintf(stderr, "wendrake: cannot write the analytics file %s; events are not kept\n", path_.c_str());
            return;
        }
    }
    const std::string line = line_for(name, now_ms_ ? now_ms_() : 0) + "\n";
    std::fwrite(line.data(), 1, line.size(), file_);
    std::fflush(file_);
}

}  // namespace engine
