#pragma once
// A player card of the match status panel: the player's picture in one of two moods, the name
// under it and the words found under that. Names come from other players and are drawn as plain
// text, never read as markup.
#include <memory>
#include <string_view>

#include "display/mc_image.hpp"
#include "display/textos/mc_texto_myriad_50.hpp"
#include "engine/display/node.hpp"
#include "engine/value.hpp"

class mc_player : public engine::node {
public:
    static constexpr std::uint32_t name_colour = 0xC4C4C4;
    // The sad mood: the same picture, greyed.
    static constexpr std::uint32_t sad_tint = 0x8C8C8C;

    mc_player(float x, float y);
    void init(std::string_view name);
    void set_words(const engine::value& words);
    void init_smile();
    void init_sad();
    bool smiling() const { return smile->visible(); }

    std::shared_ptr<mc_image> smile, sad;
    std::shared_ptr<mc_texto_myriad_50> txt_name, txt_words;
};
