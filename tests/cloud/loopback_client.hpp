#pragma once
// The networked cloud client of user "bo" (whose secret it keeps) against a stand-in service on
// loopback, its answers delivered to `queue`, retrying after each of `retry_delays`.
#include <chrono>
#include <memory>
#include <vector>

#include "cloud/answer_queue.hpp"
#include "cloud/http_cloud_client.hpp"
#include "cloud/secret_keeper.hpp"
#include "support/loopback_http.hpp"

namespace cloud_test {

inline cloud::http_cloud_client::options loopback_client_options(const test_support::loopback_http& service,
                                                                 cloud::answer_queue& queue,
                                                                 std::vector<std::chrono::milliseconds> retry_delays) {
    auto secrets = std::make_shared<cloud::memory_secret_keeper>();
    secrets->keep("bo", "bo-secret");
    cloud::http_cloud_client::options o;
    o.address = service.url("");
    o.application_key = "app";
    o.secrets = secrets;
    o.deliver = queue.poster();
    o.retry_delays = std::move(retry_delays);
    return o;
}

}  // namespace cloud_test
