#include "Root_app.hpp"

namespace {
std::shared_ptr<engine::asset_store>& store_slot() {
    static std::shared_ptr<engine::asset_store> store = std::make_shared<engine::asset_store>();
    return store;
}
}  // namespace

engine::asset_store& Root_app::assets() {
    return *store_slot();
}

void Root_app::set_assets(std::shared_ptr<engine::asset_store> store) {
    store_slot() = store ? std::move(store) : std::make_shared<engine::asset_store>();
}
