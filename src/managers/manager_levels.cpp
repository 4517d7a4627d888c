#include "managers/manager_levels.hpp"

#include <array>
#include <cstdio>
#include <string_view>

#include "Main_ids.hpp"
#include "display/elements/mechanics/mechanic_table.hpp"
#include "display/keyboard/mc_submit_word_ids.hpp"
#include "events/EventCentral.hpp"
#include "events/GlobalObjects.hpp"
#include "managers/level_tables_keys.hpp"
#include "managers/manager_levels_help.hpp"
#include "managers/manager_levels_ids.hpp"

namespace {

namespace mn = mechanic_names;

// A cell: the ring count, then "F"k or "L"k for given letters, then the marks " r" and " b".
manager_levels::level_row parse_cell(std::string_view cell, std::string mechanic) {
    manager_levels::level_row r;
    r.mechanic = std::move(mechanic);
    r.rings = cell[0] - '0';
    std::size_t i = 1;
    if (i < cell.size() && (cell[i] == 'F' || cell[i] == 'L')) {
        r.given = cell[i];
        r.count = cell[i + 1] - '0';
        i += 2;
    }
    for (; i < cell.size(); ++i) {
        if (cell[i] == 'r') r.rotate = true;
        if (cell[i] == 'b') r.backwards = true;
    }
    return r;
}

// Paths 1 and 4: ten groups of five; four levels of one mechanic, then an ANAGRAM level.
struct group {
    const char* mechanic;
    std::array<std::string_view, 5> cells;
};
constexpr std::array<group, 10> groups_path_1{{
    {mn::normal, {"3F2", "4F3", "3F1 r", "4F2 r", "3"}},
    {mn::drop, {"3L1", "4L2", "3 r", "4 r", "4"}},
    {mn::bubbles, {"3F2", "4F3", "3F1", "4F2", "5"}},
    {mn::shooting, {"3L1", "4L1", "3", "4", "3 r"}},
    {mn::hero, {"4F3", "5F4", "3F1", "4F1", "4"}},
    {mn::fireworks, {"4L2", "5L2", "4", "5", "5 r"}},
    {mn::normal, {"4F3", "5F4", "5F2 r", "6F2 r", "3"}},
    {mn::drop, {"4L1", "5L1", "5 r", "6 r", "4"}},
    {mn::bubbles, {"4F3", "5F4", "5F2", "6F2", "5"}},
    {mn::shooting, {"4L2", "5L2", "5", "6", "6 r"}},
}};

// Path 2: every level ANAGRAM, in triples; the last entry holds levels 49 and 50.
constexpr std::array<std::array<std::string_view, 3>, 17> triples_path_2{{
    {"3", "3", "3 r"},
    {"4F1", "4F1", "4F1 r"},
    {"4L1", "4L1", "4L1 r"},
    {"4", "4", "4 r"},
    {"5F1", "5F1", "5F1 r"},
    {"5L1", "5L1", "5L1 r"},
    {"5", "5", "5 r"},
    {"6F1", "6F1", "6F1 r"},
    {"6L1", "6L1", "6L1 r"},
    {"6", "6", "6 r"},
    {"7F1", "7F1 r", "7F1 r"},
    {"7L1", "7L1 r", "7L1 r"},
    {"7", "7 r", "7 r"},
    {"8F1", "8F1 r", "8F1 r"},
    {"8L1", "8L1", "8L1"},
    {"8 r", "8 r", "8 r"},
    {"8 b", "8 r b", ""},
}};

// Path 3: BUBBLES to level 18, DROP from 19; triples as on path 2.
constexpr std::array<std::array<std::string_view, 3>, 17> triples_path_3{{
    {"3F2", "3F2", "3F2"},
    {"4F3", "4F3", "4F3"},
    {"5F4", "5F4", "5F4"},
    {"6F5", "6F5", "6F5"},
    {"7F6", "7F6", "7F6"},
    {"8F7", "8F7", "8F7"},
    {"4F1", "4F1", "4F1 r"},
    {"4L1", "4L1", "4L1 r"},
    {"5F1", "5F1", "5F1 r"},
    {"5L1", "5L1", "5L1 r"},
    {"6F1", "6F1", "6F1 r"},
    {"6L1", "6L1", "6L1 r"},
    {"7F2", "7F2", "7F2 r"},
    {"7L2", "7L2 r", "7L2 r"},
    {"8F2", "8F2 r", "8F2 r"},
    {"8L2", "8L2 r", "8L2 r"},
    {"8 b", "8 r b", ""},
}};

struct ring_layout {
    double scale;
    std::array<int, 8> offsets;
};
// By ring count 3 to 8: the ring scale and each ring's offset from the centre of the stage.
constexpr std::array<ring_layout, 6> layouts{{
    {1.0, {-160, 0, 160}},
    {1.0, {-225, -75, 75, 225}},
    {0.8, {-240, -120, 0, 120, 240}},
    {0.65, {-250, -150, -50, 50, 150, 250}},
    {0.6, {-270, -180, -90, 0, 90, 180, 270}},
    {0.5, {-266, -190, -114, -38, 38, 114, 190, 266}},
}};

// Empties a list of the bag in place, so that a holder of it sees the change; makes it if absent.
void empty_list(std::string_view key) {
    if (auto l = GlobalObjects::datos.get_list(key))
        l->clear();
    else
        GlobalObjects::datos.set(key, engine::value::make_list());
}

}  // namespace

manager_levels::manager_levels()
    : screenWidth(static_cast<int>(GlobalObjects::datos.get_int(Main_keys::screenWidth))) {}

manager_levels::level_row manager_levels::row(int path, int level) {
    if (level < 1 || level > 50) return {};
    const auto i = static_cast<std::size_t>(level - 1);
    switch (path) {
        case 1:
        case 4: {
            const auto& g = groups_path_1[i / 5];
            return parse_cell(g.cells[i % 5], i % 5 == 4 ? mn::anagram : g.mechanic);
        }
        case 2:
            return parse_cell(triples_path_2[i / 3][i % 3], mn::anagram);
        case 3:
            return parse_cell(triples_path_3[i / 3][i % 3], level <= 18 ? mn::bubbles : mn::drop);
        default:
            return {};
    }
}

void manager_levels::init_level() {
    auto& datos = GlobalObjects::datos;
    datos.set(manager_levels_keys::jugando, false);
    datos.set(manager_levels_keys::pause, false);
    datos.set(manager_levels_keys::verificando, false);
    datos.set(manager_levels_keys::game_end, false);
    datos.set(manager_levels_keys::level_words, 0);
    datos.set(manager_levels_keys::level_score, 0);
    datos.set(manager_levels_keys::letters_added, 0);
    datos.set(manager_levels_keys::word_points, 0);
    empty_list(mc_submit_word_keys::word_takes);
    datos.set(manager_levels_keys::achv_streak_level, datos.get_int(manager_levels_keys::achv_streak_level) + 1);
    // Indexed by the word service's rejection code; code 2 is never given.
    datos.set(manager_levels_keys::bad_message,
              engine::value::make_list({"Word not found", "Already played", "", "Not an Animal"}));
}

void manager_levels::set_count_letters() {
    auto& datos = GlobalObjects::datos;
    const int path = static_cast<int>(datos.get_int(manager_levels_keys::current_path));
    const int level = static_cast<int>(datos.get_int(manager_levels_keys::current_level));

    datos.set(manager_levels_keys::numWins, 1);
    datos.set(manager_levels_keys::numBolas, 1);
    datos.set(manager_levels_keys::input_word, "");
    empty_list(manager_levels_keys::total_letters);
    empty_list(manager_levels_keys::colors_letters);
    empty_list(manager_levels_keys::word_letters);
    datos.set(manager_levels_keys::verificando, false);
    datos.set(manager_levels_keys::mechanics, mn::normal);
    datos.set(manager_levels_keys::rotate_mode, false);
    datos.set(manager_levels_keys::backwards, false);
    datos.set(manager_levels_keys::set_letters_board, 0);
    datos.set(manager_levels_keys::porcent_miss, 0);
    datos.set(manager_levels_keys::level_letters,
              datos.get_int(level_tables_keys::of(path, level_tables_keys::_letters_, level)));
    datos.set(manager_levels_keys::anagram_removed, false);

    if (datos.get_bool(manager_levels_keys::change_to_new_word)) {
        // The word service answers inside the dispatch: the new target is in the bag on return.
        EventCentral::getInstance().send(ProjectEvent::INPUT_LETTER, mc_submit_word_ids::search_word);
        engine::list letters;
        for (char c : datos.get_text(manager_levels_keys::word_to_anagram)) letters.emplace_back(std::string(1, c));
        datos.set(manager_levels_keys::anagram_letters, engine::value(std::move(letters)));
    }
    // After a rejected word the previous letters stay: the player gets the same target again.
    const auto letters = datos.get_list(manager_levels_keys::anagram_letters);
    const std::size_t length = letters ? letters->size() : 0;
    auto letter_at = [&](std::size_t index) { return index < length ? (*letters)[index] : engine::value(); };
    for (std::size_t n = 1; n <= 8; ++n)
        datos.set(engine::key(manager_levels_keys::missing_letter_, n), letter_at(n - 1));

    const level_row r = row(path, level);
    if (!r.valid()) {
        std::fprintf(stderr, "wendrake: no level row for path %d level %d\n", path, level);
        set_help_txt();
        return;
    }
    set_pos_aros(r.rings);
    datos.set(manager_levels_keys::num_letters, r.rings - r.count);
    datos.set(manager_levels_keys::mechanics, r.mechanic);
    auto word_letters = datos.get_list(manager_levels_keys::word_letters);
    for (int i = 0; i < r.rings; ++i)
        word_letters->push_back(
            r.is_given(i) ? datos.get(engine::key(manager_levels_keys::missing_letter_, i + 1)).as_text() : "");
    datos.set(manager_levels_keys::rotate_mode, r.rotate);
    datos.set(manager_levels_keys::backwards, r.backwards);

    if (r.backwards) {
        // Ring 1 hints the target's last letter and ring 8 its first; read back to front, the
        // rings filled as the hints show spell the target.
        for (std::size_t n = 1; n <= 8; ++n)
            datos.set(engine::key(manager_levels_keys::missing_letter_, n),
                      9 - n <= length ? letter_at(8 - n) : engine::value());
    }
    set_help_txt();
}

void manager_levels::set_pos_aros(int count) {
    auto& datos = GlobalObjects::datos;
    const auto& layout = layouts[static_cast<std::size_t>(count - 3)];
    datos.set(manager_levels_keys::total_aros, count);
    datos.set(manager_levels_keys::posY, 100);
    datos.set(manager_levels_keys::aro_scale, layout.scale);
    // Unrounded: an odd design width gives half-pixel positions. Rings past `count` keep theirs.
    for (int i = 0; i < count; ++i)
        datos.set(engine::key(manager_levels_keys::posX_, i),
                  screenWidth / 2.0 + layout.offsets[static_cast<std::size_t>(i)]);
}

void manager_levels::set_help_txt() {
    auto& datos = GlobalObjects::datos;
    for (int path = 1; path <= 4; ++path)
        for (int level = 1; level <= 50; ++level)
            datos.set(level_tables_keys::of(path, level_tables_keys::_txt_, level),
                      std::string(level_help::text(level_help::text_number(path, level))));
}
