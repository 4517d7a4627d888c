#pragma once
// The sound manager: plays the menu music and every effect asked for by id on
// "ProjectEvent.SOUNDS_ACTIONS", obeying the player's switch `sonido` (except "music_off", which
// always stops the music). The music volume is faded by tweens, so pausing every tween pauses a
// fade too.
#include <memory>
#include <string>

#include "engine/assets/asset_store.hpp"
#include "engine/audio/audio_output.hpp"
#include "engine/display/node.hpp"

class ProjectEvent;

class manager_sound : public engine::node {
public:
    manager_sound(const engine::asset_store* assets, std::shared_ptr<engine::audio_output> audio);

    // The music volume as the fades leave it (0..1); the playback receives it at every fade step.
    float music_volume() const;

protected:
    void on_added_to_stage() override;

private:
    class volume;

    void handle(const ProjectEvent& e);
    bool play(const std::string& name, std::function<void()> on_finished = {});
    void music_menu();
    void music_high();
    void music_low();
    void fade_to(float target, float seconds, float delay);

    const engine::asset_store* assets_;
    std::shared_ptr<engine::audio_output> audio_;
    std::shared_ptr<volume> volume_;
    bool coin_playing_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
