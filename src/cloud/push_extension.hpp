#pragma once
// The push-notification extension a phone gives an app: an is-supported test, a start with the
// sender number, a token-registered event and the notification events. On this machine it is a
// stand-in over the cloud client: the device token is drawn at random for each run, and each
// message the client fetches for the player's user is a notification received while the game
// runs (a desktop game is never resumed by a notification).
#include <functional>
#include <string>

#include "cloud/answer_queue.hpp"
#include "cloud/cloud_client.hpp"

namespace cloud {

class embedded_cloud_client;

// The device type the push service is told, named after this platform ("Linux" here).
const char* platform_device_type();

class push_extension {
public:
    struct listener {
        std::function<void(const std::string& token)> token_registered;
        std::function<void(const push_message&)> received;  // while the game runs
        std::function<void(const push_message&)> resumed;   // the app was opened by it
    };
    virtual ~push_extension() = default;
    virtual bool supported() = 0;
    // Starts in manual mode; each start replaces the handlers, so one per event is in force.
    virtual void start(const std::string& sender_number, bool option, listener handlers) = 0;
};

// Where nothing delivers push messages.
class no_push_extension : public push_extension {
public:
    bool supported() override { return false; }
    void start(const std::string&, bool, listener) override {}
};

// Messages fetched by a cloud client for the device whose token it drew.
class client_push_extension : public push_extension {
public:
    // `client` outlives the extension; `deliver` is the frame loop's queue.
    client_push_extension(cloud_client& client, std::string device_token, deliver_fn deliver);
    bool supported() override { return true; }
    // The token arrives later, on the game thread.
    void start(const std::string& sender_number, bool option, listener handlers) override;

private:
    cloud_client& client_;
    std::string token_;
    deliver_fn deliver_;
};

class embedded_push_extension : public client_push_extension {
public:
    embedded_push_extension(embedded_cloud_client& client, deliver_fn deliver);
};

}  // namespace cloud
