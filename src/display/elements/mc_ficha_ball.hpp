#pragma once
// What the letter balls of the single-player and the challenge boards share: the tinted balloon
// with the letter and its value over it, shown and hidden together, the value and colour a new
// letter takes, the rule of when a tap may pick a ball, and the flight of a picked ball to its
// answer ring.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "display/mc_image.hpp"
#include "display/textos/mc_texto_myriad_25.hpp"
#include "display/textos/mc_texto_myriad_90.hpp"
#include "engine/display/node.hpp"
#include "engine/value.hpp"

class mc_ficha_ball : public engine::node {
public:
    // How a board draws the letter on its balls: its scale, smaller for the wide M and W, and
    // where the value sits from the centre.
    struct face {
        float letter_scale, wide_letter_scale;
        float value_x, value_y;
    };

    // Given by the board that makes the ball, before it joins the stage.
    int id = 0;
    std::string letter;
    int points = 0;
    std::uint32_t uicolor = 0xFFFFFF;
    bool seleccionado = false;

    std::shared_ptr<mc_image> globo;
    // The letter and value labels; untouchable, so a tap on a label is a tap on the ball.
    std::shared_ptr<engine::node> holder;
    std::shared_ptr<mc_texto_myriad_90> txt_letter;
    std::shared_ptr<mc_texto_myriad_25> txt_points;

    // Labels shown again with the next letter.
    void ficha_on();
    void ficha_off();
    virtual void change_letter() = 0;
    // Flies to answer ring `ring` at (x, the row's `posY`), and hands the letter over there.
    void set_pos(float x, int ring);
    // Nothing of the ball is drawn any more: at its arrival, or when the board lets it go.
    virtual void remove_ficha();

    // Picked, flying, not yet arrived: the board leaves such a ball alone when it clears itself.
    bool in_flight() const { return flying_; }
    // Released at arrival or by the board: nothing of it is drawn any more.
    bool removed() const { return removed_; }
    // The ring the ball flies to.
    int ring() const { return ring_; }

protected:
    void add_globo();
    void add_labels(const face& f);
    // `points` from the alphabet's values where `letter` has one, and a colour drawn for it.
    void value_and_colour();
    // The labels and the balloon's tint for the current letter.
    void show_letter(const face& f);
    // Not picked yet, the board taking picks and the answer row not full.
    bool may_pick() const;
    // The end of the flight: the ball's letter goes into its ring.
    virtual void arrive() = 0;

    static bool wide(const std::string& l) { return l == "M" || l == "W"; }
    // A uniformly random entry of a list of the bag ("" for an empty or missing list).
    static engine::value random_entry(std::string_view key);

    int ring_ = 0;
    bool flying_ = false, removed_ = false;
};
