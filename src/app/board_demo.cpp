/*
 * Sets up a playable board without the level screen. build_board_demo fills the shared bag with
 * the values a level would have, lays out the sky, the slots, the board and its launcher, and
 * subscribes to SELECT_FICHA before the board starts. From then on the picks arrive as events and
 * a frame listener drives the board's loop. The result is an empty text on success, or a message
 * for an unknown mechanic.
 */
#include "app/board_demo.hpp"

#include <memory>
#include <vector>

#include "Main_ids.hpp"
#include "display/efectos/mc_ficha_burst.hpp"
#include "display/efectos/mc_sel_ficha.hpp"
#include "display/elements/mc_ficha_physic_ids.hpp"
#include "display/elements/mc_world.hpp"
#include "display/elements/mechanics/mechanic_table.hpp"
#include "engine/display/image.hpp"
#include "engine/runtime.hpp"
#include "events/EventCentral.hpp"
#include "events/GlobalObjects.hpp"
#include "events/listen.hpp"
#include "managers/manager_levels_ids.hpp"
#include "managers/manager_vars.hpp"
#include "managers/manager_vars_ids.hpp"
#include "screens/zamp_game_single_ids.hpp"
#include "screens/zamp_game_single_launch.hpp"

namespace {

const char* const demo_word = "WORDS";

// Held through a shared_ptr that the event listener and the frame listener each copy, so the
// objects live on after build_board_demo returns.
struct demo {
    std::shared_ptr<engine::node> screen, bursts;
    std::shared_ptr<mc_world> board;
    std::unique_ptr<zamp_game_single_launch> launch;
    std::vector<std::shared_ptr<engine::quad>> slots;
};

// Centre of slot i in a row of n, 120 apart and symmetric about the middle of width w. With n = 5
// and w = 600, slot 0 is at 300 - 2 * 120 = 60, slot 2 at 300 and slot 4 at 540.
float slot_x(int i, int n, float w) {
    return w / 2 + (static_cast<float>(i) - (n - 1) / 2.0f) * 120;
}

// Empties the row's state in the bag. It has to run before the first pick, because the pick
// handler dereferences the total_letters list.
void new_row() {
    auto& d = GlobalObjects::datos;
    d.set(manager_levels_keys::letters_added, 0);
    d.set(manager_levels_keys::total_letters, engine::value::make_list());
    d.set(manager_levels_keys::set_letters_board, 0);
    d.set(manager_levels_keys::porcent_miss, 0);
}

}  // namespace

bool is_board_mechanic(const std::string& m) {
    return board_mechanic::known(m);
}

std::string build_board_demo(engine::stage& st, const std::string& mechanic) {
    // Refused before the bag or the stage is touched, so a wrong name leaves nothing half built.
    if (!is_board_mechanic(mechanic)) return "--board wants " + board_mechanic::names_list();
    auto& d = GlobalObjects::datos;
    // Written first, so that the values set below win over an entry with the same key.
    manager_vars::write_entries(d);
    const int W = st.stage_width(), H = st.stage_height();
    d.set(Main_keys::screenWidth, W);
    d.set(Main_keys::screenHeight, H);
    if (auto t = engine::runtime::assets().get_texture("globos"))
        d.set(manager_vars_keys::texture_globos, engine::value::of(std::const_pointer_cast<engine::texture>(t)));
    const int n = static_cast<int>(std::string(demo_word).size());
    engine::list letters, row;
    // One letter per character of the word, and as many empty places in the row: five of each for
    // "WORDS".
    for (const char* c = demo_word; *c; ++c) letters.emplace_back(std::string(1, *c)), row.emplace_back("");
    d.set(manager_levels_keys::board_type_game, zamp_game_single_ids::SINGLE);
    d.set(manager_levels_keys::current_level, 20);
    d.set(manager_levels_keys::mechanics, mechanic);
    d.set(manager_levels_keys::anagram_letters, engine::value(letters));
    d.set(manager_levels_keys::word_letters, engine::value(row));
    d.set(manager_levels_keys::num_letters, n);
    // So 5 for anagram, which needs just the word's letters, 24 for drop and 14 for the other
    // mechanics.
    d.set(manager_levels_keys::level_letters,
          mechanic == mechanic_names::anagram ? n : (mechanic == mechanic_names::drop ? 24 : 14));
    d.set(manager_levels_keys::posY, 100);
    d.set(manager_levels_keys::rotate_mode, mechanic == mechanic_names::normal);
    d.set(manager_levels_keys::pause, false);
    d.set(manager_levels_keys::verificando, false);
    d.set(zamp_game_single_keys::power_board_active, false);
    d.set(manager_levels_keys::word_points, 0);
    new_row();

    st.set_color(0x4ED1E7);
    auto sky = engine::make<engine::quad>(static_cast<float>(W), static_cast<float>(H));
    sky->set_vertical_gradient(0x25D8F5, 0xF5F9FF);
    st.add_child(sky);
    auto g = std::make_shared<demo>();
    for (int i = 0; i < n; ++i) {
        auto s = engine::make<engine::quad>(100, 100, 0xFFFFFF);
        s->set_alpha(0.35f);
        // slot_x gives the centre, so half the quad's width of 100 is taken off.
        s->set_position(slot_x(i, n, static_cast<float>(W)) - 50, 50);
        st.add_child(s);
        g->slots.push_back(s);
    }
    g->screen = engine::make<engine::node>();
    st.add_child(g->screen);
    g->bursts = engine::make<engine::node>();
    g->screen->add_child(g->bursts);
    g->board = engine::make<mc_world>();
    g->screen->add_child(g->board);
    g->screen->add_child(engine::make<mc_sel_ficha>());
    g->launch = std::make_unique<zamp_game_single_launch>(g->board, g->screen);

    // What the level screen does with a pick, a pop and a full row, in the least that shows them.
    // The demo's board lives for the whole run.
    events::listen(ProjectEvent::SELECT_FICHA, [g, n, W](const ProjectEvent& e) {
        auto& d = GlobalObjects::datos;
        const std::string id = e.id_text();
        if (id == zamp_game_single_ids::add) {
            // The slot this pick flies to: the list's size plus letters_added, less one, wrapped
            // at n. Two in the list and one added give 2 + 1 - 1 = 2, the third slot; with n = 5,
            // a sum of 5 wraps round to slot 0.
            const int ring = static_cast<int>(d.get_list(manager_levels_keys::total_letters)->size() +
                                              d.get_int(manager_levels_keys::letters_added) - 1) %
                             n;
            if (auto b = e.param(mc_ficha_physic_fields::ficha).as<mc_ficha_physic>())
                b->set_pos(slot_x(ring % n, n, static_cast<float>(W)), ring);
            // Only mechanics whose rules ask for it get a new ball for each one picked; with the
            // others the board runs down.
            if (g->board->rules().refills_on_pick()) g->launch->addBall_physic();
        } else if (id == zamp_game_single_ids::explotar_ficha) {
            auto burst = engine::make<mc_ficha_burst>();
            burst->set_position(static_cast<float>(e.param(mc_ficha_physic_fields::fichaX).as_real()),
                                static_cast<float>(e.param(mc_ficha_physic_fields::fichaY).as_real()));
            g->bursts->add_child(burst);
            burst->explotar(0, 0);
        } else if (id == zamp_game_single_ids::verificar_word &&
                   static_cast<int>(d.get_list(manager_levels_keys::total_letters)->size()) >= n) {
            // A full row is cleared whatever it spells, as the word is not judged here. A shorter
            // row is left alone.
            new_row();
        }
    });
    // The launcher listens before init and the first launch, so it misses no event that either of
    // them sends.
    g->launch->listen();
    g->board->init();
    d.set(manager_levels_keys::jugando, true);
    g->launch->lanzar_fichas();
    // The listener's id is not kept, so nothing here ends the loop, and its copy of `g` keeps the
    // board alive.
    engine::runtime::current().add_frame_listener([g](float) { g->board->loop(); });
    return {};
}
