#pragma once
// Where a device keeps the secret of each cloud user it created: the proof, at every sign-in,
// that it is that user. The game keeps them in its local store, each under a key of its own;
// nothing else sees them, and no log or message ever shows one.
#include <map>
#include <optional>
#include <string>

namespace cloud {

// The local store's key of the secret of `user`.
std::string secret_store_key(const std::string& user);

class secret_keeper {
public:
    virtual ~secret_keeper() = default;
    // All are called on the game thread only.
    virtual std::optional<std::string> secret_of(const std::string& user) = 0;
    virtual void keep(const std::string& user, const std::string& secret) = 0;
    // For a secret kept for a creation that the service refused: it proves nobody.
    virtual void forget(const std::string& user) = 0;
};

// For a run that keeps nothing, and for tests.
class memory_secret_keeper : public secret_keeper {
public:
    std::optional<std::string> secret_of(const std::string& user) override {
        auto it = secrets_.find(user);
        return it == secrets_.end() ? std::nullopt : std::optional(it->second);
    }
    void keep(const std::string& user, const std::string& secret) override { secrets_[user] = secret; }
    void forget(const std::string& user) override { secrets_.erase(user); }

private:
    std::map<std::string, std::string> secrets_;
};

}  // namespace cloud
