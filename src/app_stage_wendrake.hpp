#pragma once
// The stage object: builds every manager and module once, in a fixed order, then navigates
// between them by the ids of "ProjectEvent.CHANGE_SCREEN" and answers the device's back key.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_output.hpp"
#include "engine/display/node.hpp"
#include "engine/store/kv_store.hpp"
#include "events/ProjectEvent.hpp"
#include "screens/zamp_module.hpp"

class zamp_home;
class zamp_levels;
class zamp_challenges;
class zamp_achieve;
class zamp_game_prizes;
class zamp_game_single;
class zamp_game_multiplayer;
class zamp_options;
class alert_game;
class zamp_friends;
class zamp_settings;
class zamp_tutorial;

class app_stage_wendrake : public engine::node {
public:
    // What the managers need of the platform: the open local store and the sound output.
    app_stage_wendrake(std::shared_ptr<engine::kv_store> store, std::shared_ptr<engine::audio_output> audio)
        : store_(std::move(store)), audio_(std::move(audio)) {}

    // The modules in drawing order, bottom to top.
    const std::vector<std::shared_ptr<zamp_module>>& modules() const { return modules_; }
    // The names of the visible modules, bottom to top.
    std::vector<std::string> visible_modules() const;

protected:
    void on_added_to_stage() override;

private:
    void navigate(const ProjectEvent& e);
    bool back_key();
    void modulosOff();
    void show(zamp_module& m);
    void set_back(const char* state);
    void set_stage_color(std::uint32_t rgb);

    std::shared_ptr<engine::kv_store> store_;
    std::shared_ptr<engine::audio_output> audio_;
    std::vector<std::shared_ptr<zamp_module>> modules_;
    std::shared_ptr<zamp_home> home_;
    std::shared_ptr<zamp_levels> levels_;
    std::shared_ptr<zamp_challenges> challenges_;
    std::shared_ptr<zamp_achieve> achieve_;
    std::shared_ptr<zamp_game_prizes> prizes_;
    std::shared_ptr<zamp_game_single> game_single_;
    std::shared_ptr<zamp_game_multiplayer> game_multiplayer_;
    std::shared_ptr<zamp_options> options_;
    std::shared_ptr<alert_game> alert_;
    std::shared_ptr<zamp_friends> friends_;
    std::shared_ptr<zamp_settings> settings_;
    std::shared_ptr<zamp_tutorial> tutorial_;
};
