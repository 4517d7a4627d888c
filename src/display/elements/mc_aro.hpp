#pragma once
// One answer ring: empty (outline only), a given letter, a faint hint letter, or a letter that
// the player picked, which a tap hands back to the board. The ring hears flying letters on the
// bus only for the board whose row it belongs to.
#include <memory>
#include <string>

#include "display/mc_image.hpp"
#include "display/textos/mc_texto_myriad_25.hpp"
#include "display/textos/mc_texto_myriad_90.hpp"
#include "engine/tween/easing.hpp"

class mc_aro : public engine::node {
public:
    // board: the `board_type_game` whose flying letters this ring takes ("SINGLE", "MULTIPLAYER").
    explicit mc_aro(std::string board);

    // Empties the ring and pops it in.
    void init();
    // Shows the given letter `missing_letter_<k>` in a random ball colour.
    void set_ini_letter(int k);
    // A ghost of `missing_letter_<k>` on a ring without a given letter.
    void hint_on(int k);
    void hint_off();

    int id_pos = 0;
    std::string letter;
    int points = 0;
    bool activa = false;
    bool init_leter = false;
    bool show_hint = false;
    bool sound_aro = false;

    std::shared_ptr<mc_image> globo;
    std::shared_ptr<mc_texto_myriad_90> txt_letter;
    std::shared_ptr<mc_texto_myriad_25> txt_points;
    std::shared_ptr<mc_image> aro;
    std::shared_ptr<mc_image> icon_delete;

protected:
    void on_added_to_stage() override;

private:
    void set_aro_letter(int pos, const std::string& l, std::uint32_t colour, int value);
    void take_back();
    void show_letter(const std::string& l);
    void pop(float seconds, engine::ease easing);
    float ring_scale() const;

    std::string board_;
};
