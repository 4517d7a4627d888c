#pragma once
// The match options: the turn time (60, 90 or 120 seconds) and the word length (3 to 6 letters)
// of the matches the player creates, each stepped by its button and stored at once, and the
// social-network login while the player is not logged in. Slides up over the challenges screen;
// closing slides it down and reloads the match list.
#include <array>
#include <cstdint>
#include <memory>

#include "display/botones/mc_boton.hpp"
#include "display/mc_image.hpp"
#include "events/ProjectEvent.hpp"
#include "screens/zamp_module.hpp"

class zamp_options : public zamp_module {
public:
    static constexpr float slide_seconds = 0.6f;
    static constexpr std::array<int, 3> times = {60, 90, 120};
    static constexpr std::array<int, 4> letters = {3, 4, 5, 6};

    // The next value of a cycle: the one after `v`, and the first for the last or any value
    // outside the cycle.
    static int next_time(std::int64_t v);
    static int next_letters(std::int64_t v);

    zamp_options() : zamp_module("zamp_options") {}
    void init() override;
    // Slides down and hides; asks for the match list at once, every time, even when hidden.
    void close_options();

    std::shared_ptr<mc_boton> bot_time, bot_letters, bot_connect_facebook, bot_close;
    // "chall_60", "chall_90", "chall_120"; "chall_3" to "chall_6".
    std::array<std::shared_ptr<mc_image>, 3> time_pictures;
    std::array<std::shared_ptr<mc_image>, 4> letter_pictures;

protected:
    void on_added_to_stage() override;

private:
    void on_command(const ProjectEvent& e);
    void setup_match_time();
    void setup_match_letter();
    void hide_bot_facebook();
    // Sets `key` to the next value of its cycle, shows it, stores the options and counts the press.
    void step(const char* key, int (*next)(std::int64_t), const char* event_name);
    void show_values();

    float screen_w_ = 0, screen_h_ = 0;
};
