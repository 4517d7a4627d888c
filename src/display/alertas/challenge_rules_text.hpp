#pragma once
// The rules of a match as its panels spell them: the word length and the turn time in green.
#include <cstdint>
#include <string>

inline std::string challenge_rules_text(std::int64_t letters, std::int64_t seconds) {
    const std::string green = "<font color=\"#84C64D\">";
    return "Spell as many words with \n" + green + std::to_string(letters) + " letters </font>in " + green +
           std::to_string(seconds) + " sec</font>.";
}
