#pragma once
// The cloud users' secrets kept in the player's local store, each under a key of its own. The
// store is opened after the cloud client, so it is attached once it is there; a secret kept
// before that stays in memory until then.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "cloud/secret_keeper.hpp"

namespace engine {
class kv_store;
}

class store_secret_keeper : public cloud::secret_keeper {
public:
    void attach(std::shared_ptr<engine::kv_store> store);
    std::optional<std::string> secret_of(const std::string& user) override;
    void keep(const std::string& user, const std::string& secret) override;
    void forget(const std::string& user) override;

private:
    std::shared_ptr<engine::kv_store> store_;
    std::map<std::string, std::string> waiting_;
};
