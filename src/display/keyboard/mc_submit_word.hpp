#pragma once
// The word service of the single-player game: owns the 28 word lists, picks each target word on
// "search_word" (answered inside the dispatch) and judges each spelled word on "verificar_word"
// (answered 0.3 s later on "ProjectEvent.VERIFICA_WORD" with "bien" or "mal", `bad_id` set).
#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "display/keyboard/word_list_loader.hpp"
#include "engine/display/node.hpp"

class ProjectEvent;

class mc_submit_word : public engine::node {
public:
    // Rejection codes of `bad_id`; they index the texts of `bad_message`.
    static constexpr int bad_not_found = 0;
    static constexpr int bad_already_played = 1;
    static constexpr int bad_not_animal = 3;

    mc_submit_word() = default;

    // The lists of the level named by `current_path` and `current_level`; null where no level is.
    const word_list_loader* target_list() const;
    const word_list_loader* check_list() const;
    // A loader by its class name ("global_words_5"); null for a name that is none of the 28.
    const word_list_loader* list(std::string_view class_name) const;

protected:
    void on_added_to_stage() override;

private:
    using family = std::array<std::shared_ptr<word_list_loader>, 9>;  // by word length 3 to 8

    struct level_address {
        int path = 0, level = 0, letters = 0;
    };
    static bool current_level(level_address& out);
    const word_list_loader* target_for(const level_address& at) const;
    const word_list_loader* check_for(const level_address& at) const;

    void on_input_letter(const ProjectEvent& e);
    void search_word();
    // "verificar_word": the verdict follows after a short wait while play runs.
    void ask_verdict();
    void verificar_word();
    void check_good(const std::string& word);
    void check_error(int code);

    family dict_, global_, scramble_, wrap_, animals_;
    std::array<std::shared_ptr<word_list_loader>, 28> all_;
};
