#include "managers/manager_sound.hpp"

#include "engine/runtime.hpp"
#include "events/EventCentral.hpp"
#include "events/GlobalObjects.hpp"

namespace {
constexpr const char* music_track = "Ingame_Original_Music";
constexpr int music_repeats = 10000;
constexpr float low_volume = 0.1f;
}  // namespace

// The music volume as a tweenable value: every fade step hands it to the playback.
class manager_sound::volume : public engine::tweenable {
public:
    explicit volume(std::shared_ptr<engine::audio_output> out) : out_(std::move(out)) {}
    float value = 0;
    void apply() const { out_->set_music_volume(value); }
    bool get_property(std::string_view name, float& v) const override {
        if (name != "volume") return false;
        v = value;
        return true;
    }
    bool set_property(std::string_view name, float v) override {
        if (name != "volume") return false;
        value = v;
        return true;
    }

private:
    std::shared_ptr<engine::audio_output> out_;
};

manager_sound::manager_sound(const engine::asset_store* assets, std::shared_ptr<engine::audio_output> audio)
    : assets_(assets),
      audio_(audio ? std::move(audio) : std::make_shared<engine::null_audio>()),
      volume_(std::make_shared<volume>(audio_)) {}

float manager_sound::music_volume() const {
    return volume_->value;
}

void manager_sound::on_added_to_stage() {
    EventCentral::getInstance().addEventListener(ProjectEvent::SOUNDS_ACTIONS,
                                                 [this](const ProjectEvent& e) { handle(e); });
}

bool manager_sound::play(const std::string& name, std::function<void()> on_finished) {
    if (!assets_ || !assets_->has_sound(name)) return false;  // a missing sound plays nothing, quietly
    auto clip = assets_->get_sound(name);
    return clip && audio_->play_effect(*clip, 1.0f, std::move(on_finished));
}

void manager_sound::handle(const ProjectEvent& e) {
    auto& datos = GlobalObjects::datos;
    const std::string id = e.id_text();
    if (id == "music_off") {
        audio_->stop_music();
        return;
    }
    if (!datos.get("sonido").truthy()) return;

    if (id == "intro") {
        if (datos.get("sound_intro").truthy()) return;
        datos.set("sound_intro", true);
        play("sfxWelcomeWin");
        music_menu();
    } else if (id == "music_menu") {
        music_menu();
    } else if (id == "music_high") {
        music_high();
    } else if (id == "music_low") {
        music_low();
    } else if (id == "click") {
        play("sfxButtonSelect");
    } else if (id == "pop_pup") {
        play("sfxPopup");
    } else if (id == "click_bola") {
        auto n = datos.get_int("numBolas", 1);
        play(engine::key("sfxLetterTap", n));
        ++n;
        if (n > datos.get_int("num_letters")) n = 1;
        datos.set("numBolas", n);
    } else if (id == "remove_ficha") {
        play("sfxLetterRemove");
        datos.set("numBolas", std::max<std::int64_t>(1, datos.get_int("numBolas", 1) - 1));
    } else if (id == "correct_word") {
        auto n = datos.get_int("numWins", 1);
        play(engine::key("sfxWordCorrect", n));
        ++n;
        if (n > 10) n = 1;
        datos.set("numWins", n);
    } else if (id == "bad_word") {
        play("sfxWordWrong1");
    } else if (id == "coin") {
        if (coin_playing_) return;
        std::weak_ptr<bool> alive = alive_;
        // The flag stands only for a sound that really started: a missing or failed coin sound
        // must not silence every later one.
        coin_playing_ = play("sfxCoin", [this, alive] {
            if (alive.lock()) coin_playing_ = false;
        });
    } else if (id == "set_sound") {
        const engine::value name = e.param("sound");
        if (name.is_text()) play(name.as_text());
    }
}

void manager_sound::music_menu() {
    // Only one playback may exist, or one would be left that nothing can stop.
    audio_->stop_music();
    volume_->value = 0;
    if (assets_ && assets_->has_sound(music_track))
        if (auto clip = assets_->get_sound(music_track)) audio_->start_music(*clip, music_repeats, 0.0f);
    music_high();
    GlobalObjects::datos.set("sound_intro", true);
}

void manager_sound::music_high() {
    GlobalObjects::datos.set("music_low", false);
    // The playback keeps its last volume until the fade's first step.
    volume_->value = low_volume;
    fade_to(1.0f, 3.0f, 1.0f);
}

void manager_sound::music_low() {
    auto& datos = GlobalObjects::datos;
    if (datos.get("music_low").truthy()) return;
    datos.set("music_low", true);
    fade_to(low_volume, 1.0f, 0.0f);
}

void manager_sound::fade_to(float target, float seconds, float delay) {
    auto& tweens = engine::runtime::current().tweens();
    // A new fade replaces the running one and any still waiting out its delay, which the
    // tweens' own take-over rule would leave alone.
    tweens.kill_tweens_of(volume_.get());
    std::weak_ptr<volume> v = volume_;
    tweens.to(volume_, seconds, {{"volume", target}}, {.delay = delay, .on_update = [v] {
                                                           if (auto p = v.lock()) p->apply();
                                                       }});
}
