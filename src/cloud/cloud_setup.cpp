#include "cloud/cloud_setup.hpp"

#include <cstdio>
#include <ctime>
#include <filesystem>

#include "cloud/embedded_cloud_client.hpp"
#include "cloud/http_cloud_client.hpp"
#include "cloud/match_rules.hpp"
#include "cloud/sqlite_cloud_store.hpp"

namespace cloud {

namespace {

// How deep a row the listing writes out anew; deeper ones (no document the store takes today)
// are printed as their text.
constexpr int printed_depth = 512;

bool starts_with(const std::string& s, const char* prefix) {
    // A search from position 0 backwards can match only at the start, so the rest of the string is
    // not scanned.
    return s.rfind(prefix, 0) == 0;
}

// Whole seconds go through gmtime_r and the remainder is padded to three digits: 61005 ends in
// 00:01:01.005Z.
std::string utc_time(std::int64_t ms) {
    const std::time_t t = static_cast<std::time_t>(ms / 1000);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[40];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%S", &tm);
    char out[48];
    std::snprintf(out, sizeof out, "%s.%03dZ", buf, static_cast<int>(ms % 1000));
    return out;
}

}  // namespace

std::string default_cloud_path(const std::string& data_dir) {
    if (data_dir.empty()) return {};
    return (std::filesystem::path(data_dir) / default_file_name).string();
}

bool is_service_address(const std::string& location) {
    return location.find("://") != std::string::npos;
}

std::shared_ptr<cloud_services> open_cloud(const cloud_setup& setup) {
    auto out = std::make_shared<cloud_services>();
    if (is_service_address(setup.location)) {
        if (!starts_with(setup.location, "http://") && !starts_with(setup.location, "https://")) {
            std::fprintf(stderr,
                         "wendrake: --cloud names an address that is neither http nor https; challenges are off\n");
            return out;
        }
        if (setup.application_key.empty()) {
            std::fprintf(stderr, "wendrake: the cloud service needs the setting cloud.app_key; challenges are off\n");
            return out;
        }
        http_cloud_client::options o;
        o.address = setup.location;
        o.application_key = setup.application_key;
        o.secrets = setup.secrets ? setup.secrets : std::make_shared<memory_secret_keeper>();
        o.deliver = setup.deliver;
        auto client = std::make_shared<http_cloud_client>(std::move(o));
        // Built before client is moved from, since a moved shared_ptr is null. The move passes on
        // ownership and leaves the client object at the same address.
        out->push = std::make_shared<client_push_extension>(*client, client->device_token(), setup.deliver);
        out->client = std::move(client);
        return out;
    }
    auto client = std::make_shared<embedded_cloud_client>(
        embedded_cloud_client::options{setup.location, setup.deliver, setup.push_poll_interval, {}});
    out->push = std::make_shared<embedded_push_extension>(*client, setup.deliver);
    out->client = std::move(client);
    return out;
}

int print_matches(const std::string& path, std::ostream& out, std::ostream& err) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        err << "wendrake: there is no cloud store at '" << path << "'\n";
        return 1;
    }
    sqlite_cloud_store store({path, {}, true});
    if (!store.usable()) return 1;
    // Each row is printed as it is read, through a buffer of its own that goes out whenever it
    // fills, so that the listing holds one row at a time whatever the store's size.
    std::string line;
    std::string buffer;
    constexpr std::size_t flush_at = 1 << 16;
    const bool read = store.each_match([&](const std::string& id, std::int64_t created_at, std::string_view body) {
        // The line is the object {"created_at", "document", "id"} printed compactly, its names in
        // that order. The store writes a document as compact JSON text, which goes out as it
        // is; any other text (a row some other program wrote) is read and printed anew.
        line.clear();
        line += "{\"created_at\":\"";
        line += utc_time(created_at);
        line += "\",\"document\":";
        if (body.find_first_of("\r\n") == std::string_view::npos && nlohmann::json::accept(body))
            line += body;
        else if (const auto j = nlohmann::json::parse(body, nullptr, false); nested_within(j, printed_depth))
            line += j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        else  // writing it out anew would recurse once a level: it goes out as its text
            line += nlohmann::json(std::string(body)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        line += ",\"id\":";
        line += nlohmann::json(id).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        line += "}\n";
        buffer += line;
        if (buffer.size() >= flush_at) {
            out.write(buffer.data(), static_cast<std::streamsize>(buffer.size()));
            buffer.clear();
        }
    });
    out.write(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    out.flush();
    if (!read) err << "wendrake: the cloud store at '" << path << "' could not be read to its end\n";
    return read ? 0 : 1;
}

}  // namespace cloud
