#pragma once
// The local store manager: keeps the player's progress and settings in the store "wendrake_game".
// On "init_app" it writes the first-run values into a new store and copies every stored value into
// the data bag; from then on each save id on "ProjectEvent.SHARED_EVENT" copies its whole group of
// keys from the bag into the store at once. The saves of one frame (one player action: the coins
// and the item bought, the coins of a win and the win) reach the file as one commit at the end of
// that frame, written by the store's worker, and whatever is queued is written before the game is
// suspended or ends. A save that cannot be written is told to the player once per run. It also
// keeps the per-path score totals `total_score_level_1` .. `total_score_level_5` in the bag.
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
    // Makes the data folder (owner-only) when it is missing.
    static void make_folder(const std::string& data_dir);
    static std::string store_file(const std::string& data_dir);

    engine::kv_store& store() { return *store_; }

protected:
    void on_added_to_stage() override;

private:
    void handle(const ProjectEvent& e);
    void init_app();
    void save_group(const std::string& save_id);
    void end_of_frame();
    void tell_player(const std::string& reason);
    void save_time_daily();
    void get_total_score();
    void set_total_score();
    void update_player_level();
    std::int64_t now_ms() const;

    std::shared_ptr<engine::kv_store> store_;
    std::shared_ptr<const engine::wall_clock> clock_;
    bool told_ = false;
};
