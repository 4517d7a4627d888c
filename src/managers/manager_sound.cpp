/*
 * Plays effects by id and drives one music playback whose volume is tweened. Events pass the
 * player's switch and then a table of small handlers, which end in play or in one of the music
 * methods. music_menu starts the track silent, and music_high and music_low move it between full
 * and low through fade_to. The tap and win counters and the intro and low-music flags live in the
 * data bag, so they carry over from one event to the next.
 */
#include "managers/manager_sound.hpp"

#include <algorithm>
#include <string_view>

#include "engine/runtime.hpp"
#include "events/EventCentral.hpp"
#include "events/GlobalObjects.hpp"
#include "events/id_table.hpp"
#include "events/listen.hpp"
#include "managers/manager_levels_ids.hpp"
#include "managers/manager_sound_ids.hpp"

namespace {
constexpr const char* music_track = "Ingame_Original_Music";
constexpr int music_repeats = 10000;
// Both the level music_low fades down to and the level music_high starts climbing from.
constexpr float low_volume = 0.1f;
}  // namespace

// The music volume as a tweenable value: every fade step hands it to the playback.
class manager_sound::volume : public engine::tweenable {
public:
    explicit volume(std::shared_ptr<engine::audio_output> out) : out_(std::move(out)) {}
    float value = 0;
    // Setting the value alone is not heard; only this call passes it to the output. That lets
    // music_high choose a fade's starting point without a jump at once.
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

// The volume is built from audio_, not from the parameter, which has been moved from by then;
// audio_ must therefore stay declared before volume_. Null audio becomes a null_audio, so later
// calls need no check, while null assets are checked at each use.
manager_sound::manager_sound(const engine::asset_store* assets, std::shared_ptr<engine::audio_output> audio)
    : assets_(assets),
      audio_(audio ? std::move(audio) : std::make_shared<engine::null_audio>()),
      volume_(std::make_shared<volume>(audio_)) {}

float manager_sound::music_volume() const {
    return volume_->value;
}

void manager_sound::on_added_to_stage() {
    events::listen(ProjectEvent::SOUNDS_ACTIONS, this, &manager_sound::handle);
}

bool manager_sound::play(const std::string& name, std::function<void()> on_finished) {
    if (!assets_ || !assets_->has_sound(name)) return false;  // a missing sound plays nothing, quietly
    auto clip = assets_->get_sound(name);
    return clip && audio_->play_effect(*clip, 1.0f, std::move(on_finished));
}

void manager_sound::handle(const ProjectEvent& e) {
    namespace ids = manager_sound_ids;
    // One line a sound id; every one but "music_off" obeys the player's switch.
    static const events::id_table<manager_sound> sounds{
        {ids::bad_word, [](manager_sound& m, const ProjectEvent&) { m.play("sfxWordWrong1"); }},
        {ids::click, [](manager_sound& m, const ProjectEvent&) { m.play("sfxButtonSelect"); }},
        {ids::click_bola,
         [](manager_sound& m, const ProjectEvent&) {
             auto& datos = GlobalObjects::datos;
             // The counter names the sound to play now, and the next one is stored. With 5
             // letters, taps play sfxLetterTap1 to sfxLetterTap5; then 6 is over 5 and the count
             // returns to 1.
             auto n = datos.get_int(manager_levels_keys::numBolas, 1);
             m.play(engine::key("sfxLetterTap", n));
             ++n;
             if (n > datos.get_int(manager_levels_keys::num_letters)) n = 1;
             datos.set(manager_levels_keys::numBolas, n);
         }},
        {ids::coin,
         [](manager_sound& m, const ProjectEvent&) {
             if (m.coin_playing_) return;
             // The finish callback may come after the manager is gone. alive_ dies with the
             // manager, so a failed lock means m must not be touched.
             std::weak_ptr<bool> alive = m.alive_;
             // The flag stands only for a sound that really started: a missing or failed coin
             // sound must not silence every later one.
             m.coin_playing_ = m.play("sfxCoin", [&m, alive] {
                 if (alive.lock()) m.coin_playing_ = false;
             });
         }},
        {ids::correct_word,
         [](manager_sound& m, const ProjectEvent&) {
             auto& datos = GlobalObjects::datos;
             auto n = datos.get_int(manager_levels_keys::numWins, 1);
             m.play(engine::key("sfxWordCorrect", n));
             ++n;
             // Ten sounds in rotation: after sfxWordCorrect10 the count becomes 11 and goes back
             // to 1.
             if (n > 10) n = 1;
             datos.set(manager_levels_keys::numWins, n);
         }},
        {ids::intro,
         [](manager_sound& m, const ProjectEvent&) {
             auto& datos = GlobalObjects::datos;
             // music_menu sets this flag too, so menu music that started first also suppresses the
             // welcome.
             if (datos.get(manager_sound_keys::sound_intro).truthy()) return;
             datos.set(manager_sound_keys::sound_intro, true);
             m.play("sfxWelcomeWin");
             m.music_menu();
         }},
        {ids::music_high, [](manager_sound& m, const ProjectEvent&) { m.music_high(); }},
        {ids::music_low, [](manager_sound& m, const ProjectEvent&) { m.music_low(); }},
        {ids::music_menu, [](manager_sound& m, const ProjectEvent&) { m.music_menu(); }},
        {ids::pop_pup, [](manager_sound& m, const ProjectEvent&) { m.play("sfxPopup"); }},
        {ids::remove_ficha,
         [](manager_sound& m, const ProjectEvent&) {
             auto& datos = GlobalObjects::datos;
             m.play("sfxLetterRemove");
             // Steps the tap sound back with the removed letter: 3 becomes 2, and 1 stays 1.
             datos.set(manager_levels_keys::numBolas,
                       std::max<std::int64_t>(1, datos.get_int(manager_levels_keys::numBolas, 1) - 1));
         }},
        {ids::set_sound,
         [](manager_sound& m, const ProjectEvent& ev) {
             const engine::value name = ev.param(manager_sound_fields::sound);
             if (name.is_text()) m.play(name.as_text());
         }},
    };
    const std::string id = e.id_text();
    // Handled before the switch is read, so the music can still be stopped once sound is off.
    if (id == ids::music_off) {
        audio_->stop_music();
        return;
    }
    // With sound off the handlers do not run at all, so the counters and flags stay unchanged too.
    if (!GlobalObjects::datos.get(manager_sound_keys::sonido).truthy()) return;
    events::dispatch(sounds, *this, e);
}

void manager_sound::music_menu() {
    // Only one playback may exist, or one would be left that nothing can stop.
    audio_->stop_music();
    volume_->value = 0;
    if (assets_ && assets_->has_sound(music_track))
        if (auto clip = assets_->get_sound(music_track)) audio_->start_music(*clip, music_repeats, 0.0f);
    music_high();
    GlobalObjects::datos.set(manager_sound_keys::sound_intro, true);
}

void manager_sound::music_high() {
    GlobalObjects::datos.set(manager_sound_keys::music_low, false);
    // The playback keeps its last volume until the fade's first step.
    volume_->value = low_volume;
    // After music_menu this means one second of silence, then a climb from 0.1 to 1.0 over three
    // seconds.
    fade_to(1.0f, 3.0f, 1.0f);
}

void manager_sound::music_low() {
    auto& datos = GlobalObjects::datos;
    // A repeated request would restart the fade; music_high clears the flag and so allows the next
    // one.
    if (datos.get(manager_sound_keys::music_low).truthy()) return;
    datos.set(manager_sound_keys::music_low, true);
    fade_to(low_volume, 1.0f, 0.0f);
}

void manager_sound::fade_to(float target, float seconds, float delay) {
    auto& tweens = engine::runtime::current().tweens();
    // A new fade replaces the running one and any still waiting out its delay, which the
    // tweens' own take-over rule would leave alone.
    tweens.kill_tweens_of(volume_.get());
    // The callback holds the volume weakly, so it does not itself keep the object alive.
    std::weak_ptr<volume> v = volume_;
    tweens.to(volume_, seconds, {{"volume", target}}, {.delay = delay, .on_update = [v] {
                                                           if (auto p = v.lock()) p->apply();
                                                       }});
}
