#pragma once
// One tile of the alphabet board of power-up 2: a tinted ball picture with one letter of A to Z
// and no value. A tap sends its letter to the first empty answer ring (value 0) and closes the
// board; the tile then flies unseen to its ring and hands the letter over.
#include <cstdint>
#include <memory>
#include <string>

#include "display/elements/letter_pick.hpp"
#include "display/mc_image.hpp"
#include "display/textos/mc_texto_myriad_90.hpp"

class mc_ficha_powerup : public engine::node {
public:
    mc_ficha_powerup() = default;

    // Set by the board before `init`: the tile's number 0 to 25, also its place in the board's list.
    int id = 0;
    std::string letter;
    std::uint32_t uicolor = 0xFFFFFF;
    bool seleccionado = false;

    std::shared_ptr<mc_image> globo;
    std::shared_ptr<mc_texto_myriad_90> txt_letter;

    // Takes `Alphabet_1` at `id` and a random ball colour, and pops in.
    void init();
    // Flies to (x, `posY`) in 0.2 s, then hands the letter to ring `ring`.
    void set_pos(float x, int ring);
    // Fades out in 0.5 s: at a level's end while the board is up.
    void game_over();

    int ring() const { return ring_; }
    // The same as a finger coming down on the tile.
    void pick() { on_touch_began(); }

    // The scale a tile pops in to.
    static constexpr float tile_scale = 0.8f;

protected:
    void on_added_to_stage() override;

private:
    void build();
    void on_touch_began();
    // What the pick and the arrival say about it.
    letter_pick::picked as_picked(const std::shared_ptr<mc_ficha_powerup>& self) const;
    void arrive();

    int ring_ = 0;
    bool built_ = false;
};
