#pragma once
// Picks the cloud store a run uses from --cloud: a file path is the embedded store that the game
// processes of one machine share; an http or https address is the networked cloud service.
#include <chrono>
#include <memory>
#include <ostream>
#include <string>

#include "cloud/answer_queue.hpp"
#include "cloud/cloud_client.hpp"
#include "cloud/push_extension.hpp"
#include "cloud/secret_keeper.hpp"

namespace cloud {

// The store's file in the data folder, when --cloud names none; "" without a data folder.
inline constexpr const char* default_file_name = "wendrake_cloud.sqlite";
std::string default_cloud_path(const std::string& data_dir);
// Whether `location` names a networked service (http:// or https://) rather than a file.
bool is_service_address(const std::string& location);

struct cloud_services {
    std::shared_ptr<cloud_client> client;  // null: challenges are off
    std::shared_ptr<push_extension> push = std::make_shared<no_push_extension>();
};

struct cloud_setup {
    std::string location;  // a file path, or the address of a networked service; "": none
    deliver_fn deliver;    // the frame loop's queue
    std::chrono::milliseconds push_poll_interval{2000};
    // The networked service's: the public application key, and where the users' secrets are kept.
    std::string application_key;
    std::shared_ptr<secret_keeper> secrets;
};

// Opens the store; what cannot be used is said on stderr and leaves the challenges off.
std::shared_ptr<cloud_services> open_cloud(const cloud_setup& setup);

// Prints every match of the store at `path`, newest first, one JSON object a line:
// {"id", "created_at" (UTC), "document"}. Reads only. Exit status: 0, or 1 (said on `err`) when
// there is no store there.
int print_matches(const std::string& path, std::ostream& out, std::ostream& err);

}  // namespace cloud
