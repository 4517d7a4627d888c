#include "display/keyboard/target_draw.hpp"

#include <algorithm>
#include <vector>

const std::string* draw_target(const word_list_loader& list, const engine::list* accepted_words, double r) {
    const std::size_t playable = list.playable_count();
    if (playable == 0) return nullptr;
    // The accepted words are skipped by their places, so nothing of the list is copied: the n-th
    // open word is the n-th playable one moved past every accepted place at or before it.
    std::vector<std::size_t> accepted;
    if (accepted_words)
        for (const auto& x : *accepted_words)
            if (x.is_text()) list.playable_places(x.as_text(), accepted);
    std::sort(accepted.begin(), accepted.end());
    accepted.erase(std::unique(accepted.begin(), accepted.end()), accepted.end());
    const std::size_t open = playable - accepted.size();
    const std::size_t pool = open > 0 ? open : playable;
    auto pick = static_cast<std::size_t>(r * static_cast<double>(pool));
    if (pick >= pool) pick = pool - 1;
    if (open > 0)
        for (std::size_t place : accepted) {
            if (place > pick) break;
            ++pick;
        }
    return &list.playable(pick);
}
