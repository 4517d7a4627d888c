/*
 * Passes a player's push handlers to a cloud client. start first sets the listener for messages,
 * then queues the token event through deliver_.
 */
#include "cloud/push_extension.hpp"

#include "cloud/embedded_cloud_client.hpp"

namespace cloud {

const char* platform_device_type() {
#if defined(__linux__)
    return "Linux";
#elif defined(__APPLE__)
    return "macOS";
#elif defined(_WIN32)
    return "Windows";
#else
    return "Desktop";
#endif
}

client_push_extension::client_push_extension(cloud_client& client, std::string device_token, deliver_fn deliver)
    : client_(client), token_(std::move(device_token)), deliver_(std::move(deliver)) {}

// The token is the one the client drew, so registration names the same device.
embedded_push_extension::embedded_push_extension(embedded_cloud_client& client, deliver_fn deliver)
    : client_push_extension(client, client.device_token(), std::move(deliver)) {}

void client_push_extension::start(const std::string&, bool, listener handlers) {
    // An event without a handler is dropped.
    client_.set_push_listener([received = handlers.received](const push_message& m) {
        if (received) received(m);
    });
    // The closure holds copies, because it may run after start has returned.
    deliver_([registered = std::move(handlers.token_registered), token = token_] {
        if (registered) registered(token);
    });
}

}  // namespace cloud
