#pragma once
// The local store manager: keeps the player's progress and settings in the store "wendrake_game".
// On "init_app" it writes the first-run values into a new store and copies every stored value into
// the data bag; from then on each save id on "ProjectEvent.SHARED_EVENT" copies its group of keys
// from the bag into the store in one transaction, before anything is announced. It also keeps the
// per-path score totals `total_score_level_1` .. `total_score_level_5` in the bag.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/display/node.hpp"
#include "engine/store/kv_store.hpp"
#include "engine/time/clock.hpp"

class ProjectEvent;

class manager_shared : public engine::node {
public:
    // `clock` stamps the first run and "save_time_daily"; null means the running runtime's clock.
    explicit manager_shared(std::shared_ptr<engine::kv_store> store,
                            std::shared_ptr<const engine::wall_clock> clock = nullptr);

    // The store file inside a data folder, the folder made (owner-only) when it is missing; the
    // store falls back to memory, with a line on stderr, when that fails.
    static std::unique_ptr<engine::kv_store> open_store(const std::string& data_dir, std::int64_t now_ms);
    static std::string store_file(const std::string& data_dir);

    engine::kv_store& store() { return *store_; }

protected:
    void on_added_to_stage() override;

private:
    void handle(const ProjectEvent& e);
    void init_app();
    bool save_group(const std::string& save_id);
    void save_time_daily();
    void get_total_score();
    void set_total_score();
    void update_player_level();
    std::int64_t now_ms() const;

    std::shared_ptr<engine::kv_store> store_;
    std::shared_ptr<const engine::wall_clock> clock_;
};
