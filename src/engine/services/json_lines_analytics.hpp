#pragma once
// Analytics kept on this machine: one JSON object a line, appended to a file in the data folder,
// in the order the events are logged. Only the event's name and the time are written: no user id,
// and the client's key never leaves memory.
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

#include "engine/services/service_interfaces.hpp"

namespace engine {

class json_lines_analytics : public analytics_sink {
public:
    // Longer names are cut (at a character boundary) to this many bytes.
    static constexpr std::size_t max_name_bytes = 255;

    json_lines_analytics(std::string path, std::function<std::int64_t()> now_ms);
    ~json_lines_analytics() override;
    json_lines_analytics(const json_lines_analytics&) = delete;
    json_lines_analytics& operator=(const json_lines_analytics&) = delete;

    void start(const analytics_start& s) override;
    void log_event(const std::string& name) override;

    // The line an event is written as, without its newline.
    static std::string line_for(const std::string& name, std::int64_t time_ms);
    const std::string& path() const { return path_; }

private:
    std::string path_;
    std::function<std::int64_t()> now_ms_;
    std::FILE* file_ = nullptr;
    bool failed_ = false;
};

}  // namespace engine
