#pragma once
// What the level screen and the challenge board have in common. Both hold, bottom first above
// their own manager, the word check, the tile layer's container, the physics board, the pick burst
// and the heads-up display; both hear the same three channels only while `board_type_game` names
// them, and both play a word the same way: the start of play, the pause and the resume, a letter
// into its ring and back, the check of a full row and the set-up of the next word.
//
// Each screen keeps, in its own file, what is its own: its manager, the order in which it builds
// and tears down, the ids and channels it sends, its guards and what it does besides these steps.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "display/efectos/mc_sel_ficha.hpp"
#include "display/huds/flight_layer.hpp"
#include "engine/runtime.hpp"
#include "engine/tween/tween_engine.hpp"
#include "events/EventCentral.hpp"
#include "events/listen.hpp"
#include "screens/zamp_module.hpp"

// The steps that need no board type.
class zamp_game_board_base : public zamp_module {
public:
    // Alphabet-board layout: five tiles a row, this far apart, from (W/2 - 220, 350).
    static constexpr int tile_step = 110;
    static constexpr int tiles_top = 350;

    // The layer of the alphabet tiles (and, on a level, the pop bursts) inside `Container`,
    // replaced whenever the tiles are laid out or taken away.
    std::shared_ptr<engine::node> Holder;
    std::shared_ptr<engine::node> Container;
    std::shared_ptr<mc_sel_ficha> ExplodeFicha;

    // Whether `board_type_game` names this screen's board.
    bool on_this_board() const;

protected:
    // `board_type` is the `board_type_game` on which the screen's handlers act.
    zamp_game_board_base(std::string module_name, const char* board_type)
        : zamp_module(std::move(module_name)), board_type_(board_type) {}

    static EventCentral& bus();
    static engine::tween_engine& tweens();

    // A new, empty tile layer in `Container`, in place of the one before.
    void fresh_holder();
    void drop_holder();

    // Play starts: after the board's launch and the display's clock. The power-ups come on, the
    // alerts close, the music drops, a life is spent and the back key does nothing while it lasts.
    static void begin_play();
    // Play stops and every tween holds, then the pause panel `panel` opens (from the second pause
    // of the run on) and the pause is counted as `analytics_name`.
    static void hold_play();
    static void offer_pause_panel(const char* panel, const char* analytics_name);
    // The pause ends; play goes on unless the game is `over`.
    static void resume_play(bool over);

    // The word of the row as it reads now, kept as `input_word`; read back to front on a
    // `backwards` level.
    static void spell_row(bool read_backwards);
    // The stage x of ring `p`.
    static float ring_x(std::size_t p);
    // A letter leaves its ring: the counts go down and the ring the event names empties. Returns
    // how many letters are still in the row.
    static std::int64_t take_back_letter(const ProjectEvent& e);
    // With the row empty again, the hint power-up comes back.
    static void after_take_back(std::int64_t letters_left);
    // A full row is marked as being checked; false, and nothing marked, while it is not full.
    static bool start_check();
    // A power-up used: the achievement counter goes up and the level's streak ends.
    static void count_powerup_use();
    // The hint power-up is greyed until the row is empty again.
    static void hint_powerup_waits();
    // The row starts empty.
    static void no_letters_in_row();

private:
    const char* board_type_;
};

// `Screen` is the screen itself; the other three are its board's word check, physics board and
// heads-up display.
template <class Screen, class WordCheck, class Board, class Display>
class zamp_game_board : public zamp_game_board_base {
public:
    ~zamp_game_board() override {
        if (frame_ && engine::runtime::exists()) engine::runtime::current().remove_frame_listener(frame_);
    }

    std::shared_ptr<WordCheck> Submit;
    std::shared_ptr<Board> World;
    std::shared_ptr<Display> HUD;

protected:
    using zamp_game_board_base::zamp_game_board_base;
    using handler = void (Screen::*)(const ProjectEvent&);

    // The word check, the tiles' container and the board, in that order.
    void add_word_check_and_board() {
        Submit = engine::make<WordCheck>();
        add_child(Submit);
        Container = engine::make<engine::node>();
        add_child(Container);
        World = engine::make<Board>();
        add_child(World);
    }
    // The pick burst, then the display that `make_display` makes.
    template <class MakeDisplay>
    void add_burst_and_display(MakeDisplay make_display) {
        ExplodeFicha = engine::make<mc_sel_ficha>();
        add_child(ExplodeFicha);
        HUD = make_display();
        add_child(HUD);
    }

    // The screen, for a callback that may come after it is gone.
    std::weak_ptr<Screen> weak_self() { return std::static_pointer_cast<Screen>(shared_from_this()); }

    // The screen's handlers of "CHANGE_SCREEN", "SELECT_FICHA" and "VERIFICA_WORD", heard only on
    // this board; then the screen's `loop` on every frame while it lives.
    void listen_board(handler commands, handler picks, handler verdicts) {
        auto self = std::static_pointer_cast<Screen>(shared_from_this());
        auto on_board = [](handler h) {
            return [h](Screen& s, const ProjectEvent& e) {
                if (s.on_this_board()) (s.*h)(e);
            };
        };
        events::listen(ProjectEvent::CHANGE_SCREEN, self, on_board(commands));
        events::listen(ProjectEvent::SELECT_FICHA, self, on_board(picks));
        events::listen(ProjectEvent::VERIFICA_WORD, self, on_board(verdicts));
        frame_ = engine::runtime::current().add_frame_listener([weak = weak_self()](float) {
            if (auto s = weak.lock()) s->loop();
        });
    }

    // The word service, the tile layer and the display set up for a new level or turn.
    template <class Manager>
    void set_up_board(Manager& manager) {
        manager.init_level();
        manager.set_count_letters();
        fresh_holder();
        HUD->init();
        HUD->set_aros_resp();
    }

    // The screen fades in from clear over half a second; then, if it is still on show (and, with
    // `board_checked`, still the board in play), it asks for `panel`.
    void fade_in_then(const char* panel, bool board_checked) {
        set_alpha(0);
        tweens().to(shared_from_this(), 0.5f, {{"alpha", 1.0f}},
                    {.on_complete = [weak = weak_self(), panel, board_checked] {
                        if (auto s = weak.lock(); s && s->visible() && (!board_checked || s->on_this_board()))
                            bus().send(ProjectEvent::CHANGE_SCREEN, panel);
                    }});
    }

    // A picked ball or tile sent on its way to ring `p`; a ball flies in the display's flight layer.
    template <class Ball, class Tile>
    void send_to_ring(const std::shared_ptr<Ball>& ball, const std::shared_ptr<Tile>& tile, std::size_t p) {
        const float x = ring_x(p);
        if (ball) {
            ball->set_pos(x, static_cast<int>(p));
            carry_into_flight_layer(*HUD->flights, ball);
        } else if (tile) {
            tile->set_pos(x, static_cast<int>(p));
        }
    }
    // After a pick: no more hints on the rings, and the hint power-up waits for an empty row.
    void after_pick() {
        HUD->Aros_resp->set_hints_off();
        hint_powerup_waits();
    }

    // The next word's letter count and empty rings.
    template <class Manager>
    void clear_for_next_word(Manager& manager) {
        manager.set_count_letters();
        HUD->Aros_resp->reset();
        no_letters_in_row();
    }

private:
    engine::runtime::frame_listener_id frame_ = 0;
};
