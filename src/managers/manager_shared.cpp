#include "managers/manager_shared.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string_view>
#include <unordered_map>

#include "conect/mc_app42_ids.hpp"
#include "conect/mc_facebook_ids.hpp"
#include "conect/mc_gamecenter_ids.hpp"
#include "display/huds/hud_prize_ids.hpp"
#include "engine/runtime.hpp"
#include "events/EventCentral.hpp"
#include "events/GlobalObjects.hpp"
#include "events/listen.hpp"
#include "managers/level_tables_keys.hpp"
#include "managers/manager_shared_ids.hpp"
#include "managers/manager_shared_keys.hpp"

namespace keys = manager_shared_keys;

namespace {

// A best score counts at most this much towards a total, whatever the bag was given.
constexpr std::int64_t best_score_most = 1'000'000'000;

// The bag's value in the kind the store keeps for the key; absent when the bag holds nothing
// usable, so that a save leaves the stored value as it was rather than storing a hole.
engine::value stored_form(const keys::stored_key& k, const engine::value& v) {
    if (v.is_absent() || v.is_list() || v.is_record() || v.is_handle()) return {};
    switch (k.type) {
        case keys::kind::boolean:
            return v.truthy();
        case keys::kind::integer:
            return v.is_text() ? engine::value() : engine::value(v.as_int());
        case keys::kind::real:
            return v.is_text() ? engine::value() : engine::value(v.as_real());
        case keys::kind::text:
            return v.as_text();
    }
    return {};
}

const std::unordered_map<std::string, const keys::stored_key*>& by_name() {
    static const auto m = [] {
        std::unordered_map<std::string, const keys::stored_key*> out;
        for (const auto& k : keys::all()) out.emplace(k.name, &k);
        return out;
    }();
    return m;
}

}  // namespace

manager_shared::manager_shared(std::shared_ptr<engine::kv_store> store, std::shared_ptr<const engine::wall_clock> clock)
    : store_(store ? std::move(store) : std::shared_ptr<engine::kv_store>(engine::kv_store::open_in_memory())),
      clock_(std::move(clock)) {}

std::string manager_shared::store_file(const std::string& data_dir) {
    return (std::filesystem::path(data_dir) / "wendrake_game.sqlite").string();
}

void manager_shared::make_folder(const std::string& data_dir) {
    std::error_code ec;
    if (!std::filesystem::exists(data_dir, ec)) {
        std::filesystem::create_directories(data_dir, ec);
        if (!ec) ::chmod(data_dir.c_str(), 0700);
    }
}

std::unique_ptr<engine::kv_store> manager_shared::open_store(const std::string& data_dir, std::int64_t now_ms) {
    make_folder(data_dir);
    return engine::kv_store::open(store_file(data_dir), now_ms);
}

std::int64_t manager_shared::now_ms() const {
    if (clock_) return clock_->now_ms();
    if (engine::runtime::exists()) return engine::runtime::current().now_ms();
    return engine::system_wall_clock{}.now_ms();
}

void manager_shared::on_added_to_stage() {
    events::listen(ProjectEvent::SHARED_EVENT, this, &manager_shared::handle);
    auto& rt = engine::runtime::current();
    std::weak_ptr<node> self = shared_from_this();
    rt.add_frame_end_listener([this, self] {
        if (!self.expired()) end_of_frame();
    });
    // A phone may end a suspended game without a word: what is queued goes to the file first.
    rt.add_lifecycle_listener([this, self](engine::lifecycle_event e) {
        if (!self.expired() && e != engine::lifecycle_event::activate) store_->sync();
    });
}

void manager_shared::end_of_frame() {
    store_->commit_staged();
    if (auto why = store_->take_failure()) tell_player(*why);
}

void manager_shared::tell_player(const std::string& reason) {
    if (told_) return;
    told_ = true;
    engine::runtime::current().services().alerts->show("Your progress could not be saved", reason, "OK", [] {});
}

void manager_shared::handle(const ProjectEvent& e) {
    using handler = void (*)(manager_shared&, const std::string& id);
    static const std::unordered_map<std::string_view, handler> table = {
        {manager_shared_ids::init_app, [](manager_shared& m, const std::string&) { m.init_app(); }},
        {manager_shared_ids::save_time_daily, [](manager_shared& m, const std::string&) { m.save_time_daily(); }},
        {manager_shared_ids::get_total_score, [](manager_shared& m, const std::string&) { m.get_total_score(); }},
        {manager_shared_ids::save_won,
         [](manager_shared& m, const std::string& id) {
             m.save_group(id);
             m.set_total_score();
             m.update_player_level();
         }},
        {manager_shared_ids::save_username,
         [](manager_shared& m, const std::string& id) {
             m.save_group(id);
             m.update_player_level();
         }},
        // The cloud outbox is on the disk before its write leaves the device: the store may take
        // that write while the device dies, and the next run must find it. Whatever was staged
        // with it in this frame (a win counted with an entry's removal) goes in the same commit.
        {mc_app42_ids::save_cloud_outbox,
         [](manager_shared& m, const std::string& id) {
             m.save_group(id);
             m.store_->sync();
         }},
    };
    const std::string id = e.id_text();
    if (auto it = table.find(id); it != table.end())
        it->second(*this, id);
    else if (!keys::group(id).empty())  // every other save id writes its group of keys
        save_group(id);
}

void manager_shared::init_app() {
    auto& datos = GlobalObjects::datos;
    engine::value marker = store_->get(keys::marker);
    // Progress without its marker is a damaged store, not a new one: first-run values written
    // over it would lose everything, so it goes aside and the last good copy comes back.
    if (marker.is_absent() && store_->size() > 0) {
        store_->set_aside("holds progress but no first-run marker", now_ms());
        marker = store_->get(keys::marker);
    }
    const bool clean_start = !marker.is_absent() && store_->moved_aside_to().empty() && !store_->in_memory();
    if (marker.is_absent()) {
        engine::kv_store::entries first;
        first.reserve(keys::all().size() + 1);
        first.emplace_back(keys::marker, keys::marker_value);
        for (const auto& k : keys::all())
            first.emplace_back(k.name, k.name == manager_shared_keys::time_save_lives
                                           ? engine::value(static_cast<double>(now_ms()))
                                           : k.first_run);
        store_->stage(first);
    }
    // A key that an older or damaged store lacks, or holds in another kind, starts from its
    // first-run value: arithmetic on a hole would otherwise be saved back.
    int repaired = 0;
    for (const auto& k : keys::all()) {
        engine::value v = store_->get(k.name);
        if (!keys::fits(k, v)) {
            v = k.name == manager_shared_keys::time_save_lives ? engine::value(static_cast<double>(now_ms()))
                                                               : k.first_run;
            ++repaired;
        } else if (k.type == keys::kind::real) {
            v = v.as_real();
        } else {
            v = keys::clamped(k, v);
        }
        datos.set(k.name, std::move(v));
    }
    if (repaired > 0 && !marker.is_absent())
        std::fprintf(stderr,
                     "wendrake: the local store lacked %d keys or held them in the wrong kind; they start "
                     "from their first-run values\n",
                     repaired);
    store_->commit_staged();
    if (clean_start) store_->keep_last_good_copy();
    if (store_->unavailable()) tell_player("The saved game cannot be opened.");
    set_total_score();
}

void manager_shared::save_group(const std::string& save_id) {
    const auto& names = keys::group(save_id);
    engine::kv_store::entries out;
    out.reserve(names.size());
    for (const auto& name : names) {
        engine::value v = stored_form(*by_name().at(name), GlobalObjects::datos.get(name));
        if (!v.is_absent()) out.emplace_back(name, std::move(v));
    }
    // The group as the bag holds it now; later changes in this frame need their own save id.
    store_->stage(out);
}

void manager_shared::save_time_daily() {
    auto& datos = GlobalObjects::datos;
    // The stamp is the store's own, taken now, not the sender's.
    engine::kv_store::entries out = {{manager_shared_keys::time_save_lives, static_cast<double>(now_ms())}};
    for (const char* name : {hud_prize_keys::play_for_bonus, hud_prize_keys::bonus_day}) {
        engine::value v = stored_form(*by_name().at(name), datos.get(name));
        if (!v.is_absent()) out.emplace_back(name, std::move(v));
    }
    store_->stage(out);
    datos.set(hud_prize_keys::bonus_day, store_->get(hud_prize_keys::bonus_day));
    datos.set(manager_shared_keys::time_save_lives, store_->get(manager_shared_keys::time_save_lives));
}

void manager_shared::get_total_score() {
    auto& datos = GlobalObjects::datos;
    std::int64_t totals[keys::stored_paths + 1] = {};
    for (int level = 1; level <= keys::stored_levels; ++level)
        for (int path = 1; path <= keys::stored_paths; ++path)
            totals[path] += std::clamp<std::int64_t>(
                datos.get_int(level_tables_keys::of(path, level_tables_keys::_score_, level)), 0, best_score_most);
    for (int path = 1; path <= keys::stored_paths; ++path)
        datos.set(engine::key(manager_shared_keys::total_score_level_, path), totals[path]);
    // The leaderboard receives the four playable paths together.
    datos.set(manager_shared_keys::total_score, totals[1] + totals[2] + totals[3] + totals[4]);
}

void manager_shared::set_total_score() {
    get_total_score();
    EventCentral::getInstance().send(ProjectEvent::GAME_CENTER, mc_gamecenter_ids::set_score);
}

void manager_shared::update_player_level() {
    if (GlobalObjects::datos.get(mc_facebook_keys::connect_facebook).truthy())
        EventCentral::getInstance().send(ProjectEvent::APP42_EVENTS, mc_app42_ids::actualizar_player_level);
}
