#pragma once
// The whole game headless, on the daily prize: the real navigator, alert layer, coins and store
// (in memory), with every built picture known by its size so that taps land where they show.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Main.hpp"
#include "app_stage_wendrake.hpp"
#include "app_stage_wendrake_ids.hpp"
#include "display/alertas/alert_game.hpp"
#include "display/alertas/alert_game_prize_fin.hpp"
#include "display/alertas/alert_game_prize_init.hpp"
#include "display/huds/hud_prize_ids.hpp"
#include "engine/audio/recording_audio.hpp"
#include "screens/zamp_game_prizes.hpp"
#include "support/built_textures.hpp"
#include "support/harness.hpp"

namespace test_support {

struct prize_game : ::testing::Test {
    harness h;
    std::unique_ptr<Main> main_object;
    std::shared_ptr<app_stage_wendrake> app;
    std::unique_ptr<recorder> rec;

    void SetUp() override {
        h.rt.services().network = std::make_shared<engine::fixed_network_status>(true);
        h.rt.services().alerts = std::make_shared<engine::recording_alerts>();
        main_object = std::make_unique<Main>(h.rt, 720, 1280);
        install_built_textures();
        app = std::make_shared<app_stage_wendrake>(engine::kv_store::open_in_memory(),
                                                   std::make_shared<engine::recording_audio>());
        h.stage().add_child(app);
        rec = std::make_unique<recorder>(std::vector<std::string>{
            ProjectEvent::CHANGE_SCREEN, ProjectEvent::SHARED_EVENT, ProjectEvent::TIME_DAILY_EVENT,
            ProjectEvent::SOUNDS_ACTIONS, ProjectEvent::WON_EFFECT});
    }

    engine::bag& datos() { return h.datos(); }
    void send(const char* id) { EventCentral::getInstance().send(ProjectEvent::CHANGE_SCREEN, id); }
    template <class M>
    M& module() {
        for (const auto& m : app->modules())
            if (auto typed = std::dynamic_pointer_cast<M>(m)) return *typed;
        throw std::logic_error("no such module");
    }
    zamp_game_prizes& screen() { return module<zamp_game_prizes>(); }
    alert_game& layer() { return module<alert_game>(); }
    mc_board_scratch& board() { return *screen().board; }
    mc_scratch& cell(std::size_t i) { return *board().cells[i]; }
    std::shared_ptr<engine::node> shown_panel() { return layer().visible() ? layer().shown_panel() : nullptr; }

    // The screen, entered and faded in, with the gate run and its panel slid in.
    void open_prizes() {
        send(app_stage_wendrake_ids::open_prizes);
        h.seconds(1.2);
    }
    // Through an open gate to a running game.
    void play() {
        datos().set(hud_prize_keys::play_for_bonus, false);
        open_prizes();
        h.tap(*layer().panel<alert_game_prize_init>()->bot_play);
        h.frames(1);
    }
    // Lays out a known card in row order (the rest keep the deal).
    void lay(const std::vector<std::string>& prizes) {
        for (std::size_t i = 0; i < prizes.size(); ++i) cell(i).init(prizes[i]);
    }
    engine::point centre(std::size_t i) { return cell(i).local_to_global(0, 0); }
    void tap_cell(std::size_t i, int finger = 0) {
        const auto c = centre(i);
        h.tap(c.x, c.y, finger);
    }
    void touch(engine::touch_phase phase, engine::point p, int finger = 0) {
        h.rt.queue_touch(finger, phase, p.x, p.y);
        h.frames(1);
    }
    // Ids sent on one channel, in order.
    std::vector<std::string> ids(const std::string& channel_short) {
        std::vector<std::string> out;
        for (const auto& l : rec->log)
            if (l.rfind(channel_short + ":", 0) == 0) out.push_back(l.substr(channel_short.size() + 1));
        return out;
    }
    int count(const std::string& entry) {
        int n = 0;
        for (const auto& l : rec->log) n += l == entry;
        return n;
    }
};

}  // namespace test_support
