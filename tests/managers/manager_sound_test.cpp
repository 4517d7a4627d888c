/*
 * Sends sound ids over the event bus and checks which effects, music calls and volumes arrive at a
 * recording audio object. An id travels as a SOUNDS_ACTIONS event, the sonido switch in
 * GlobalObjects::datos gates what may play, counters in the same bag pick the numbered variants,
 * and tweens driven by the frame loop move the music volume. The bus and the bag outlive a single
 * test, so the fixture empties both before and after each one. The tests move time by stepping
 * frames, counted as 60 to the second.
 */
#include "managers/manager_sound.hpp"

#include <gtest/gtest.h>

#include "engine/audio/recording_audio.hpp"
#include "engine/runtime.hpp"
#include "events/EventCentral.hpp"
#include "events/GlobalObjects.hpp"
#include "managers/manager_levels_ids.hpp"
#include "managers/manager_sound_ids.hpp"

namespace {

using names = std::vector<std::string>;

// The audio object is shared between the fixture and the manager, so a test reads back exactly
// what the manager asked of it.
struct sound : ::testing::Test {
    std::shared_ptr<engine::manual_wall_clock> clock = std::make_shared<engine::manual_wall_clock>();
    engine::runtime rt{720, 1280, clock};
    engine::asset_store assets;
    std::shared_ptr<engine::recording_audio> audio = std::make_shared<engine::recording_audio>();
    std::shared_ptr<manager_sound> manager;

    // Shared state is wiped first, then clips and switches are put in place before the manager is
    // made, so each test begins with sound on and the welcome not yet played.
    void SetUp() override {
        bus().reset();
        GlobalObjects::datos.clear();
        for (std::string n : {"Ingame_Original_Music", "sfxWelcomeWin", "sfxButtonSelect", "sfxPopup",
                              "sfxLetterRemove", "sfxWordWrong1", "sfxAchievement", "sfxStar1 v2"})
            add(n, 1.0);
        // The coin test's frame counts depend on this length: 29 frames are about 0.48 s and 31
        // are about 0.52 s, one on each side of the end.
        add("sfxCoin", 0.5);
        // Eight tap clips are more than the tests' num_letters values, so a tap index that goes
        // past num_letters would still find a clip and show up as a wrong name.
        for (int i = 1; i <= 8; ++i) add("sfxLetterTap" + std::to_string(i), 0.2);
        for (int i = 1; i <= 10; ++i) add("sfxWordCorrect" + std::to_string(i), 0.2);
        datos().set(manager_sound_keys::sonido, true);
        datos().set(manager_sound_keys::sound_intro, false);
        manager = engine::make<manager_sound>(&assets, audio);
        rt.stage().add_child(manager);
    }
    void TearDown() override {
        bus().reset();
        GlobalObjects::datos.clear();
    }
    void add(const std::string& name, double seconds) {
        auto c = std::make_shared<engine::sound_clip>();
        c->name = name;
        c->duration_seconds = seconds;
        assets.add_sound(name, c);
    }
    static EventCentral& bus() { return EventCentral::getInstance(); }
    static engine::bag& datos() { return GlobalObjects::datos; }
    // Callers check the recorded effects straight after this returns, without stepping a frame, so
    // they rely on the event being handled inside the call.
    static void send(const char* id, engine::record more = {}) {
        bus().send(ProjectEvent::SOUNDS_ACTIONS, id, std::move(more));
    }
    // One step counts as 1/60 s, so frames(60) is a second of tween and effect time.
    void frames(int n) {
        for (int i = 0; i < n; ++i) rt.step();
    }
};

struct effect_case {
    const char* id;
    const char* played;
};

TEST_F(sound, EachFixedIdPlaysItsEffectAtFullVolume) {
    const effect_case cases[] = {{"click", "sfxButtonSelect"},
                                 {"pop_pup", "sfxPopup"},
                                 {"bad_word", "sfxWordWrong1"},
                                 {"remove_ficha", "sfxLetterRemove"},
                                 {"coin", "sfxCoin"}};
    for (const auto& c : cases) {
        audio->clear_effects();
        send(c.id);
        // This must be an ASSERT, because the next line indexes the first effect and needs the
        // list to hold one.
        ASSERT_EQ(audio->effect_names(), names{c.played}) << c.id;
        EXPECT_EQ(audio->effects()[0].volume, 1.0f);
    }
    audio->clear_effects();
    // Three set_sound cases follow: a known clip, an unknown clip and no sound field at all. Only
    // the first may leave an effect in the list.
    send(manager_sound_ids::set_sound, {{manager_sound_fields::sound, "sfxStar1 v2"}});
    send(manager_sound_ids::set_sound,
         {{manager_sound_fields::sound, "sfxNoSuchSound"}});  // plays nothing, says nothing
    send(manager_sound_ids::set_sound);
    const char* const stranger = "no_such_id";  // an id nobody answers
    send(stranger);
    EXPECT_EQ(audio->effect_names(), names{"sfxStar1 v2"});
}

// The second intro must neither repeat the welcome nor restart the music; the sound_intro flag in
// datos is what records that the welcome has been used.
TEST_F(sound, IntroPlaysTheWelcomeOncePerRunAndStartsTheMusic) {
    send(manager_sound_ids::intro);
    send(manager_sound_ids::intro);
    EXPECT_EQ(audio->effect_names(), names{"sfxWelcomeWin"});
    EXPECT_EQ(audio->music_starts(), 1);
    EXPECT_EQ(audio->music_name(), "Ingame_Original_Music");
    EXPECT_EQ(audio->music_repeats(), 10000);
    EXPECT_EQ(datos().get(manager_sound_keys::sound_intro), engine::value(true));
}

// music_menu sets sound_intro as well, so a later intro finds it already true and does nothing,
// which keeps the music at one start.
TEST_F(sound, AnEarlyMusicMenuSkipsTheWelcomeForTheRun) {
    send(manager_sound_ids::music_menu);
    send(manager_sound_ids::intro);
    EXPECT_EQ(audio->effect_names(), names{});
    EXPECT_EQ(audio->music_starts(), 1);
}

// Two starts give one stop, since the first music_menu has no playing music to stop.
TEST_F(sound, MusicMenuStopsThePlayingMusicBeforeItStartsAgain) {
    send(manager_sound_ids::music_menu);
    send(manager_sound_ids::music_menu);
    EXPECT_EQ(audio->music_starts(), 2);
    EXPECT_EQ(audio->music_stops(), 1);
    EXPECT_TRUE(audio->music_playing());
    send(manager_sound_ids::music_off);
    EXPECT_FALSE(audio->music_playing());
}

// A playing coin blocks further coins until its completion arrives. The burst of five sends
// therefore leaves one effect, and a new one is accepted only after the clip's 0.5 s have passed.
TEST_F(sound, TheCoinSoundPlaysOneAtATimeAndOnlyAStartedOneBlocks) {
    for (int i = 0; i < 5; ++i) send(manager_sound_ids::coin);
    EXPECT_EQ(audio->effect_names(), names{"sfxCoin"});
    frames(29);  // 0.48 s: still playing
    send(manager_sound_ids::coin);
    EXPECT_EQ(audio->effect_names().size(), 1u);
    frames(2);  // past 0.5 s the completion comes back through the frame loop
    send(manager_sound_ids::coin);
    EXPECT_EQ(audio->effect_names(), (names{"sfxCoin", "sfxCoin"}));

    // The second coin is still playing here. Unless it is finished first, it would block the sends
    // below and the failed start would not be exercised.
    audio->finish_effects();
    audio->clear_effects();
    audio->fail_clip("sfxCoin");
    send(manager_sound_ids::coin);  // did not start: the flag must not stay set
    audio->fail_clip("sfxCoin", false);
    send(manager_sound_ids::coin);
    EXPECT_EQ(audio->effect_names(), names{"sfxCoin"});
}

// The variant played is the value of numBolas before the tap; the tap then adds one and wraps to 1
// after num_letters. With 3 letters, four taps play 1, 2, 3, 1 and leave 2; the removal brings it
// to 1, two taps play 1 and 2 and leave 3, the next removal gives 2, and the last tap plays 2 and
// leaves 3.
TEST_F(sound, TapVariantsRiseWithEachLetterAndStepBackAfterARemoval) {
    datos().set(manager_levels_keys::num_letters, 3);
    datos().set(manager_levels_keys::numBolas, 1);
    for (const char* id : {"click_bola", "click_bola", "click_bola", "click_bola", "remove_ficha", "click_bola",
                           "click_bola", "remove_ficha", "click_bola"})
        send(id);
    EXPECT_EQ(audio->effect_names(),
              (names{"sfxLetterTap1", "sfxLetterTap2", "sfxLetterTap3", "sfxLetterTap1", "sfxLetterRemove",
                     "sfxLetterTap1", "sfxLetterTap2", "sfxLetterRemove", "sfxLetterTap2"}));
    EXPECT_EQ(datos().get(manager_levels_keys::numBolas), engine::value(3));
    // A removal never takes the step below 1.
    datos().set(manager_levels_keys::numBolas, 1);
    send(manager_sound_ids::remove_ficha);
    EXPECT_EQ(datos().get(manager_levels_keys::numBolas), engine::value(1));
}

// numWins is played first and advanced afterwards, wrapping after 10. Twelve words from 1 play 1
// to 10, then 1 and 2, which leaves the counter at 3.
TEST_F(sound, CorrectWordVariantsWalkOneToTenAndStartAgain) {
    datos().set(manager_levels_keys::numWins, 1);
    for (int i = 0; i < 12; ++i) send(manager_sound_ids::correct_word);
    names expect;
    for (int i = 0; i < 12; ++i) expect.push_back("sfxWordCorrect" + std::to_string(i % 10 + 1));
    EXPECT_EQ(audio->effect_names(), expect);
    EXPECT_EQ(datos().get(manager_levels_keys::numWins), engine::value(3));
}

TEST_F(sound, WithSoundOffNothingPlaysNoCounterMovesAndMusicOffStillStops) {
    // Music is started while sound is still on, so there is something playing for music_off to
    // stop once the switch is off.
    send(manager_sound_ids::music_menu);
    datos().set(manager_sound_keys::sonido, false);
    datos().set(manager_levels_keys::numBolas, 2);
    datos().set(manager_levels_keys::numWins, 4);
    datos().set(manager_levels_keys::num_letters, 5);
    const int starts = audio->music_starts();
    for (const char* id : {"intro", "music_menu", "music_high", "music_low", "click", "pop_pup", "click_bola",
                           "remove_ficha", "correct_word", "bad_word", "coin"})
        send(id);
    send(manager_sound_ids::set_sound, {{manager_sound_fields::sound, "sfxAchievement"}});
    EXPECT_EQ(audio->effect_names(), names{});
    EXPECT_EQ(audio->music_starts(), starts);
    EXPECT_EQ(datos().get(manager_levels_keys::numBolas), engine::value(2));
    EXPECT_EQ(datos().get(manager_levels_keys::numWins), engine::value(4));
    EXPECT_EQ(datos().get(manager_sound_keys::sound_intro), engine::value(true));  // set by the music_menu before
    EXPECT_FALSE(datos().get(manager_sound_keys::music_low).truthy());
    EXPECT_TRUE(audio->music_playing());
    send(manager_sound_ids::music_off);
    EXPECT_FALSE(audio->music_playing());
}

// The switch has to be tested before the flag is written. Otherwise an intro sent in silence would
// use up the welcome for the rest of the run.
TEST_F(sound, SoundOffBeforeTheIntroLeavesTheIntroForLater) {
    datos().set(manager_sound_keys::sonido, false);
    send(manager_sound_ids::intro);
    EXPECT_EQ(datos().get(manager_sound_keys::sound_intro), engine::value(false));
    datos().set(manager_sound_keys::sonido, true);
    send(manager_sound_ids::intro);
    EXPECT_EQ(audio->effect_names(), names{"sfxWelcomeWin"});
}

// The fade waits one second and then takes three, going from 0.1 to 1.0. After 151 frames it is
// about 1.52 s in, so the eased progress is 1 - 0.494 squared, or 0.76, and the volume is about
// 0.78; a linear fade would give only about 0.56 and fail the 0.7 check.
TEST_F(sound, MusicMenuPlaysSilentlyForASecondThenRisesFromLowToFullOverThreeSeconds) {
    send(manager_sound_ids::music_menu);
    EXPECT_EQ(audio->music_volume(), 0.0f);
    EXPECT_FLOAT_EQ(manager->music_volume(), 0.1f);  // the variable, not yet the playback
    frames(59);
    EXPECT_EQ(audio->music_volume(), 0.0f);
    // A single recorded volume shows that nothing is written to the playback during the delay
    // after the opening 0.
    EXPECT_EQ(audio->music_volumes().size(), 1u);
    frames(2);
    EXPECT_NEAR(audio->music_volume(), 0.1f, 0.05f);
    frames(90);  // half way through the fade, quadratic ease-out: well past half
    EXPECT_GT(audio->music_volume(), 0.7f);
    EXPECT_LT(audio->music_volume(), 1.0f);
    frames(95);
    EXPECT_FLOAT_EQ(audio->music_volume(), 1.0f);
    EXPECT_EQ(datos().get(manager_sound_keys::music_low), engine::value(false));
}

TEST_F(sound, MusicHighAtFullVolumeStaysFullForASecondThenDipsAndComesBack) {
    send(manager_sound_ids::music_menu);
    // Four seconds of delay and fade plus five spare frames bring the music to full volume before
    // the real check begins.
    frames(4 * 60 + 5);
    send(manager_sound_ids::music_high);
    frames(59);
    EXPECT_FLOAT_EQ(audio->music_volume(), 1.0f);
    frames(2);
    EXPECT_NEAR(audio->music_volume(), 0.1f, 0.05f);
    frames(3 * 60);
    EXPECT_FLOAT_EQ(audio->music_volume(), 1.0f);
}

TEST_F(sound, MusicLowFadesOnceAndASecondOneDoesNothing) {
    send(manager_sound_ids::music_menu);
    frames(4 * 60 + 5);
    send(manager_sound_ids::music_low);
    frames(30);
    const float mid = audio->music_volume();
    EXPECT_LT(mid, 1.0f);
    EXPECT_GT(mid, 0.1f);
    send(manager_sound_ids::music_low);  // must not restart the fade from where it is
    // Together with the earlier 30 this makes 61 frames, just past the one-second fade. A fade
    // restarted by the second music_low would still be above 0.1 here.
    frames(31);
    EXPECT_FLOAT_EQ(audio->music_volume(), 0.1f);
    EXPECT_EQ(datos().get(manager_sound_keys::music_low), engine::value(true));
    send(manager_sound_ids::music_high);
    frames(60 + 3 * 60 + 1);
    EXPECT_FLOAT_EQ(audio->music_volume(), 1.0f);
}

// The pending rise must be dropped, not merely overtaken. Ten seconds is far beyond its four, so a
// surviving rise would have brought the volume back to full.
TEST_F(sound, AMusicLowDuringTheDelayOfAMusicHighLeavesTheMusicLow) {
    send(manager_sound_ids::music_menu);
    frames(4 * 60 + 5);
    send(manager_sound_ids::music_high);
    frames(30);  // still in its one-second delay
    send(manager_sound_ids::music_low);
    frames(10 * 60);
    EXPECT_FLOAT_EQ(audio->music_volume(), 0.1f);
    EXPECT_FLOAT_EQ(manager->music_volume(), 0.1f);
}

TEST_F(sound, APausedFadeIsReplacedByTheNextOne) {
    send(manager_sound_ids::music_menu);
    frames(4 * 60 + 5);
    send(manager_sound_ids::music_high);
    // Pausing freezes the rise, and resuming later would let it continue if music_low had not
    // replaced it. The five seconds after the resume give it time to show.
    rt.tweens().pause_all();
    send(manager_sound_ids::music_low);  // made after the pause: it runs
    frames(61);
    rt.tweens().resume_all();
    frames(5 * 60);
    EXPECT_FLOAT_EQ(audio->music_volume(), 0.1f);
}

struct gated_case {
    const char* id;
    bool sonido;
    names played;
    int num_bolas, num_wins;  // after the id, from 2 and 4 with 3 letters to place
};

TEST_F(sound, EveryEffectIdObeysTheSwitchAndMovesOnlyItsOwnCounter) {
    const gated_case cases[] = {
        {"click", true, {"sfxButtonSelect"}, 2, 4},
        {"click", false, {}, 2, 4},
        {"pop_pup", true, {"sfxPopup"}, 2, 4},
        {"pop_pup", false, {}, 2, 4},
        {"click_bola", true, {"sfxLetterTap2"}, 3, 4},
        {"click_bola", false, {}, 2, 4},
        {"remove_ficha", true, {"sfxLetterRemove"}, 1, 4},
        {"remove_ficha", false, {}, 2, 4},
        {"correct_word", true, {"sfxWordCorrect4"}, 2, 5},
        {"correct_word", false, {}, 2, 4},
        {"bad_word", true, {"sfxWordWrong1"}, 2, 4},
        {"bad_word", false, {}, 2, 4},
        {"coin", true, {"sfxCoin"}, 2, 4},
        {"coin", false, {}, 2, 4},
        {"intro", true, {"sfxWelcomeWin"}, 2, 4},
        {"intro", false, {}, 2, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.id) + (c.sonido ? " on" : " off"));
        // Finishing comes before clearing, because a coin left playing by an earlier row would
        // silence a later one even after the recorded list is emptied.
        audio->finish_effects();
        audio->clear_effects();
        datos().set(manager_sound_keys::sonido, c.sonido);
        // The flag and both counters are set afresh for each row, so a row's expected values don't
        // depend on the rows before it.
        datos().set(manager_sound_keys::sound_intro, false);
        datos().set(manager_levels_keys::num_letters, 3);
        datos().set(manager_levels_keys::numBolas, 2);
        datos().set(manager_levels_keys::numWins, 4);
        send(c.id);
        EXPECT_EQ(audio->effect_names(), c.played);
        EXPECT_EQ(datos().get(manager_levels_keys::numBolas), engine::value(c.num_bolas));
        EXPECT_EQ(datos().get(manager_levels_keys::numWins), engine::value(c.num_wins));
        // Only an intro sent with sound on may set the flag; an intro sent with sound off must
        // leave it false.
        EXPECT_EQ(datos().get(manager_sound_keys::sound_intro),
                  engine::value(std::string(c.id) == "intro" && c.sonido));
    }
}

}  // namespace
