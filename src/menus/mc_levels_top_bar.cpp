/*
 * Builds the bar once it reaches the stage: a background, the selector and four help lines laid
 * over one another at the same spot, the first one visible. A SET_PATH event brings the chosen
 * path number; when that path is open, its line replaces the current one and is tweened in. The
 * stage width comes from the shared bag, with 654 as the fallback.
 */
#include "menus/mc_levels_top_bar.hpp"

#include "Main_ids.hpp"
#include "engine/bag.hpp"
#include "engine/runtime.hpp"
#include "events/EventCentral.hpp"
#include "events/GlobalObjects.hpp"
#include "events/listen.hpp"
#include "managers/manager_coins_ids.hpp"

namespace {
const char* const help_lines[4] = {
    "Play, spell words, and progress with friends!",
    "Unscramble these brain buster words!",
    "Variety of mind bending challenges!",
    "Brain teasing challeneges based on themes! ",
};
}  // namespace

void mc_levels_top_bar::on_added_to_stage() {
    const auto sw = static_cast<float>(GlobalObjects::datos.get_real(Main_keys::screenWidth, 654));
    background = engine::make<mc_image>(-1.0f, 0.0f, "levels_top_bar_bg", false);
    background->set_width(sw + 2);
    add_child(background);
    // Added before this bar listens, so the items hear "ProjectEvent.SET_PATH" first.
    selector = engine::make<menu_paths>();
    add_child(selector);
    for (std::size_t i = 0; i < help_texts.size(); ++i) {
        auto t = engine::make<mc_texto_myriad_30>(sw / 2, 153.0f);
        add_child(t);
        t->set_txt_level_bar();
        // The longest line is wider than the preset's box in this face: give it the bar's width.
        t->txt_campo->set_box({-sw / 2, -50.0f, sw, 100.0f});
        t->set_texto(help_lines[i]);
        t->set_visible(i == 0);
        help_texts[i] = t;
    }
    events::listen(ProjectEvent::SET_PATH, this, [](mc_levels_top_bar& me, const ProjectEvent& e) {
        me.on_set_path(static_cast<int>(e.id().as_int()));
    });
}

void mc_levels_top_bar::init() {
    // Before the bar is on stage there is no selector, and the call does nothing.
    if (selector) selector->init();
}

void mc_levels_top_bar::on_set_path(int k) {
    // The number indexes help_texts at k - 1, so it must lie in 1 to 4; for a locked path the
    // current line stays.
    if (k < 1 || k > 4 || GlobalObjects::datos.get_bool(engine::key(manager_coins_keys::path_locked_, k))) return;
    const auto sw = static_cast<float>(GlobalObjects::datos.get_real(Main_keys::screenWidth, 654));
    for (auto& t : help_texts) t->set_visible(false);
    auto& t = help_texts[static_cast<std::size_t>(k - 1)];
    t->set_visible(true);
    // With sw = 654 the line starts at 981, its box just past the right edge, and glides to 327.
    t->set_x(1.5f * sw);
    engine::runtime::current().tweens().to(t, 0.3f, {{"x", sw / 2}});
}
