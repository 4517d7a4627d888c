#pragma once
// The word service of the challenge board: its own loaders of the four target lists and the four
// check lists (3 to 6 letters), a target drawn on "search_word_multiplayer" and a spelled word
// judged on "verificar_word", both answered inside the dispatch. The letter count is
// `challenge_letters`. It acts only while `board_type_game` is "MULTIPLAYER".
#include <array>
#include <memory>
#include <string>

#include "display/keyboard/word_list_loader.hpp"
#include "engine/display/node.hpp"

class ProjectEvent;

class mc_submit_word_multiplayer : public engine::node {
public:
    // Rejection codes of `bad_id`; they index the texts of `bad_message`.
    static constexpr int bad_not_found = 0;
    static constexpr int bad_already_played = 1;

    // The lists of a letter count, null outside 3 to 6.
    const word_list_loader* target_list(std::int64_t letters) const;
    const word_list_loader* check_list(std::int64_t letters) const;

    // The handlers, public so that tests reach them as the bus does.
    void search_word_multiplayer();
    void verificar_word();

protected:
    void on_added_to_stage() override;

private:
    using family = std::array<std::shared_ptr<word_list_loader>, 4>;  // by word length 3 to 6
    void on_input_letter(const ProjectEvent& e);

    family targets_, checks_;
};
