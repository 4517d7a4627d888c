#pragma once
// Game services that need no account and no key: the player's best total is kept in a file of
// the data folder (so it survives restarts) and shown in the game window. Sign-in always succeeds,
// one frame later; a score reported before that is dropped, as a phone's client drops it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/services/service_interfaces.hpp"
#include "engine/services/service_overlay.hpp"

namespace engine {

class local_leaderboard : public game_services, public std::enable_shared_from_this<local_leaderboard> {
public:
    // Runs a call later on the game thread (the runtime's post).
    using defer_fn = std::function<void(std::function<void()>)>;

    local_leaderboard(std::string path, defer_fn defer, std::shared_ptr<service_overlay> overlay);

    bool supported() override { return true; }
    void sign_in(sign_in_listener listener) override;
    void show_leaderboard(const std::string& leaderboard_id) override;
    void report_score(const std::string& leaderboard_id, std::int64_t score) override;

    bool signed_in() const { return signed_in_; }
    std::int64_t best() const { return best_; }
    // The texts of the leaderboard box.
    static service_overlay::panel panel_for(std::int64_t best);

private:
    void load();
    void save() const;

    std::string path_;
    defer_fn defer_;
    std::shared_ptr<service_overlay> overlay_;
    bool signed_in_ = false;
    std::int64_t best_ = 0;
};

}  // namespace engine
