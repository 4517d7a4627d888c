/*
 * Looks a secret up in memory first and in the attached store second, so it can be read back
 * before the store is there.
 */
#include "app/store_secret_keeper.hpp"

#include "engine/store/kv_store.hpp"

void store_secret_keeper::attach(std::shared_ptr<engine::kv_store> store) {
    // Set before the loop, since without a store keep would only put each secret back into
    // waiting_, which is then cleared.
    store_ = std::move(store);
    for (const auto& [user, secret] : waiting_) keep(user, secret);
    waiting_.clear();
}

std::optional<std::string> store_secret_keeper::secret_of(const std::string& user) {
    if (auto it = waiting_.find(user); it != waiting_.end()) return it->second;
    if (!store_) return std::nullopt;
    const engine::value v = store_->get(cloud::secret_store_key(user));
    // An empty or non-text entry counts as no secret.
    if (!v.is_text() || v.as_text().empty()) return std::nullopt;
    return v.as_text();
}

void store_secret_keeper::keep(const std::string& user, const std::string& secret) {
    if (!store_) {
        waiting_[user] = secret;
        return;
    }
    // Written through at once: without it this device can never sign in as that user again.
    if (!store_->write({{cloud::secret_store_key(user), engine::value(secret)}})) waiting_[user] = secret;
}

void store_secret_keeper::forget(const std::string& user) {
    waiting_.erase(user);
    if (store_) store_->erase({cloud::secret_store_key(user)});
}
