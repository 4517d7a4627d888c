/*
 * Puts the user's name after a fixed prefix: "ann" gives "cloud_secret_ann".
 */
#include "cloud/secret_keeper.hpp"

#include "cloud/secret_keeper_keys.hpp"

namespace cloud {

std::string secret_store_key(const std::string& user) {
    return secret_keeper_keys::cloud_secret_ + user;
}

}  // namespace cloud
