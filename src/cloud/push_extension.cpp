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

embedded_push_extension::embedded_push_extension(embedded_cloud_client& client, deliver_fn deliver)
    : client_(client), deliver_(std::move(deliver)) {}

void embedded_push_extension::start(const std::string&, bool, listener handlers) {
    client_.set_push_listener([received = handlers.received](const push_message& m) {
        if (received) received(m);
    });
    deliver_([registered = std::move(handlers.token_registered), token = client_.device_token()] {
        if (registered) registered(token);
    });
}

}  // namespace cloud
