/*
 * Fills the given stage with a fixed upper area (sky, coin bar, title, sound switches, spinner,
 * buttons, strips) and below it a three-column grid of text presets. The grid is driven by a
 * table: samples() pairs a caption with a factory, cell() runs the factory and wraps the label in
 * a shaded panel, and build_widget_gallery() drops that panel into the shortest column. Values the
 * widgets share go into GlobalObjects::datos before any widget is made, and the sound flag there
 * is changed for a moment and then put back. Draw order is the order of add_child calls
 * throughout.
 */
#include "app/widget_gallery.hpp"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "Main_ids.hpp"
#include "display/botones/mc_boton.hpp"
#include "display/botones/mc_boton_sound.hpp"
#include "display/elements/mc_lives_coins.hpp"
#include "display/elements/mc_lives_coins_ids.hpp"
#include "display/elements/mc_loader.hpp"
#include "display/mc_image.hpp"
#include "display/mc_rectangle.hpp"
#include "display/textos/mc_texto_myriad.hpp"
#include "display/textos/mc_texto_myriad_200.hpp"
#include "display/textos/mc_texto_myriad_25.hpp"
#include "display/textos/mc_texto_myriad_30.hpp"
#include "display/textos/mc_texto_myriad_40.hpp"
#include "display/textos/mc_texto_myriad_50.hpp"
#include "display/textos/mc_texto_myriad_90.hpp"
#include "display/textos/mc_texto_soopa_90.hpp"
#include "display/textos/mc_texto_tutano_35.hpp"
#include "engine/runtime.hpp"
#include "events/EventCentral.hpp"
#include "events/GlobalObjects.hpp"
#include "managers/manager_coins_ids.hpp"
#include "managers/manager_sound_ids.hpp"
#include "managers/manager_vars_ids.hpp"

namespace {

// Holds a recipe, not a label: nothing is built until cell() calls make. Returning the base
// pointer lets presets of different label classes sit in one list.
struct sample {
    std::string caption;
    std::function<std::shared_ptr<mc_texto>()> make;
};

// L is deduced from the member pointer, so a row names its class once. For an inherited preset it
// would be the base class that declares it, and that base is what would be built.
template <class L>
sample label(std::string caption, void (L::*preset)(), std::string text) {
    // Captured by value, because the lambda runs long after this call's arguments are gone.
    return {std::move(caption), [preset, text] {
                auto l = engine::make<L>(0.0f, 0.0f);
                (l.get()->*preset)();
                l->set_texto(text);
                return std::static_pointer_cast<mc_texto>(l);
            }};
}

std::vector<sample> samples() {
    using m25 = mc_texto_myriad_25;
    using m30 = mc_texto_myriad_30;
    using m40 = mc_texto_myriad_40;
    using m50 = mc_texto_myriad_50;
    using m90 = mc_texto_myriad_90;
    // A new row is all a new preset needs, since the grid loop has no fixed count. Row order is
    // the order in which cells are dealt out to the columns. The brace list copies its elements
    // into the vector, so sample has to stay copyable.
    return {
        label("25 set_txt_ficha_points", &m25::set_txt_ficha_points, "7"),
        label("25 set_txt_pw", &m25::set_txt_pw, "3"),
        label("25 set_txt_item_challenge", &m25::set_txt_item_challenge, "Player One"),
        label("25 set_txt_drag_update", &m25::set_txt_drag_update, "Pull down to refresh"),
        label("30 set_txt_bot_best", &m30::set_txt_bot_best, "Words: 4/6"),
        label("30 set_txt_bot_points", &m30::set_txt_bot_points, "1250"),
        label("30 set_txt_total_achieve", &m30::set_txt_total_achieve, "7/19"),
        label("30 set_txt_item_achieve", &m30::set_txt_item_achieve, "Spell 100 words in a single run"),
        label("30 set_txt_level_bar", &m30::set_txt_level_bar, "Easy words for a warm start"),
        label("40 set_txt_level", &m40::set_txt_level, "Level: 12"),
        label("40 set_txt_goal", &m40::set_txt_goal, "Goal: 3/8"),
        label("40 set_txt_points", &m40::set_txt_points, "Score: 1500"),
        label("40 set_txt_alert", &m40::set_txt_alert, "Great word!"),
        label("40 set_txt_multipler", &m40::set_txt_multipler, "x3"),
        label("40 set_txt_total_2", &m40::set_txt_total_2, "Challenges Won: 5"),
        label("40 set_txt_item_challenge", &m40::set_txt_item_challenge, "Your turn"),
        label("40 set_txt_item_achieve_name", &m40::set_txt_item_achieve_name, "Word Master"),
        label("40 set_txt_achiv_alert", &m40::set_txt_achiv_alert, "Streak of ten words in a row"),
        label("50 set_txt_coins", &m50::set_txt_coins, "1500"),
        label("50 set_txt_total", &m50::set_txt_total, "48200"),
        label("50 set_txt_fin_best_1", &m50::set_txt_fin_best_1, "BEST"),
        label("50 set_txt_fin_best_2", &m50::set_txt_fin_best_2, "2380"),
        label("50 set_txt_coins_info", &m50::set_txt_coins_info, "+25"),
        label("50 set_txt_init_info", &m50::set_txt_init_info, "Finish level 9\nto open this one"),
        label("50 set_txt_player_score", &m50::set_txt_player_score, "14"),
        label("50 set_txt_ficha_prize", &m50::set_txt_ficha_prize, "100"),
        label("90 set_txt_ficha", &m90::set_txt_ficha, "W"),
        label("90 set_title", &m90::set_title, "12"),
        label("90 set_txt_ficha_prize", &m90::set_txt_ficha_prize, "Q"),
        label("90 set_txt_fin_score_1", &m90::set_txt_fin_score_1, "SCORE"),
        label("90 set_txt_fin_score_2", &m90::set_txt_fin_score_2, "980"),
        label("90 set_txt_prize_fin", &m90::set_txt_prize_fin, "250 coins"),
        label("200 set_txt_points_globo", &mc_texto_myriad_200::set_txt_points_globo, "+60"),
        label("soopa set_txt_hud_score", &mc_texto_soopa_90::set_txt_hud_score, "Well Done!"),
        label("tutano set_txt_info_power", &mc_texto_tutano_35::set_txt_info_power, "Slow: 2"),
        label("vector set_txt_init_info", &mc_texto_myriad::set_txt_init_info,
              "Spell <font color=\"#F3217A\">five</font> words\nbefore the <font color=\"#84C64D\">clock</font> runs "
              "out"),
    };
}

// One cell: a soft panel, the preset's box shaded, the label drawn at half size, a caption.
engine::node_ptr cell(const sample& s, float scale, float width, float& height_out) {
    auto holder = engine::make<engine::node>();
    auto l = s.make();
    // The box is in the label's own unscaled units and need not start at 0,0, hence the box.x and
    // box.y terms below.
    const engine::rect box = l->txt_campo->box();
    const float box_w = box.width * scale, box_h = box.height * scale;
    const float caption_h = 15;
    // The caption strip plus 10 of padding: a box 80 high at scale 0.5 gives 40 + 15 + 10 = 65.
    // The caller needs this figure to move its column down.
    height_out = box_h + caption_h + 10;
    auto panel = engine::make<engine::quad>(width, height_out, 0x1C7FA0);
    panel->set_alpha(0.28f);
    holder->add_child(panel);
    // Only this node carries the scale, so the shade and the label both keep plain box units and
    // stay aligned at any scale.
    auto inner = engine::make<engine::node>();
    inner->set_scale(scale);
    // Centres the box across the cell and cancels its own offset. With width 400, scale 0.5 and a
    // box from -300 that is 600 wide, x is 50 + 150 = 200, so the left edge lands at 200 - 150 =
    // 50 and 50 is left on the right. The top edge always lands at 19, which leaves 6 under the
    // box.
    inner->set_position((width - box_w) / 2 - box.x * scale, caption_h + 4 - box.y * scale);
    auto shade = engine::make<engine::quad>(box.width, box.height, 0xFFFFFF);
    shade->set_position(box.x, box.y);
    shade->set_alpha(0.22f);
    inner->add_child(shade);
    // Light text stands on the sky, the other colours on a white card, as in the game.
    if (const auto c = l->txt_campo->color(); c == 0xFFFFFF || c == 0xF2F500 || c == 0xD1D1D1) {
        // The match is on exact colour values, so a preset with a new light colour must be added
        // to the test, or its text will stand on the white card. The dark shade keeps the 0.22
        // alpha set above.
        shade->set_color(0x0E5C78);
    } else {
        shade->set_alpha(0.95f);
    }
    inner->add_child(l);
    holder->add_child(inner);
    auto cap = engine::make<mc_texto_myriad_25>(5.0f, caption_h / 2 + 1);
    cap->set_scale(0.5f);
    // The caption is drawn at half size, so its box is given in doubled units: a cell 400 wide
    // gets 392 / 0.5 = 784, which shows as 392.
    cap->txt_campo->set_box({0, -20, (width - 8) / 0.5f, 40});
    cap->set_color(0xFFFFFF);
    cap->set_texto(s.caption);
    holder->add_child(cap);
    return holder;
}

}  // namespace

// Adds to whatever the stage already holds and clears nothing, so a second call would stack a
// second gallery over the first.
void build_widget_gallery(engine::stage& st) {
    auto& datos = GlobalObjects::datos;
    const float w = static_cast<float>(st.stage_width()), h = static_cast<float>(st.stage_height());
    // Only absent keys are filled here and below, so values already in the bag win.
    if (!datos.has(Main_keys::screenWidth)) datos.set(Main_keys::screenWidth, static_cast<int>(w));
    if (!datos.has(Main_keys::screenHeight)) datos.set(Main_keys::screenHeight, static_cast<int>(h));
    // When the lookup yields no texture the key simply stays absent and the build goes on.
    if (!datos.has(manager_vars_keys::texture_globos))
        if (auto t = engine::runtime::assets().get_texture("globos"))
            datos.set(manager_vars_keys::texture_globos,
                      engine::value::of(std::const_pointer_cast<engine::texture>(t)));
    if (!datos.has(manager_coins_keys::coins)) datos.set(manager_coins_keys::coins, 1500);

    st.set_color(0x4ED1E7);
    auto sky = engine::make<engine::quad>(w, h);
    sky->set_vertical_gradient(0x25D8F5, 0x4ED1E7);
    st.add_child(sky);

    // The coin bar, as it sits across the top of a screen.
    auto coins = engine::make<mc_lives_coins>();
    coins->set_y(44);
    st.add_child(coins);
    // Sent once the bar is on the stage and the bag holds a coin count; keep that order.
    EventCentral::getInstance().send(ProjectEvent::LIVES_EVENT, mc_lives_coins_ids::update_coins);

    auto title = engine::make<mc_texto_soopa_90>(24.0f, 44.0f);
    title->set_scale(0.5f);
    // At scale 0.5 this box shows as 450 by 80, centred on y 44, so it spans 4 to 84.
    title->txt_campo->set_box({0, -80, 900, 160});
    title->set_texto("Widget gallery");
    st.add_child(title);

    // Both states of the sound switch.
    const bool was = datos.get_bool(manager_sound_keys::sonido, true);
    for (int i = 0; i < 2; ++i) {
        // The flag is global, so each switch is made and initialised while it holds that switch's
        // state: on for the first, off for the second.
        datos.set(manager_sound_keys::sonido, i == 0);
        auto sw = engine::make<mc_boton_sound>(64 + 115 * i, 150);
        st.add_child(sw);
        sw->init_sound();
    }
    // Puts the player's setting back. If the key was absent before, it is now present as true, the
    // default read above.
    datos.set(manager_sound_keys::sonido, was);

    // The spinner, busy, at the stage's middle.
    auto spin = engine::make<mc_loader>();
    spin->set_y(150);
    st.add_child(spin);
    spin->init();

    // Ball buttons: the shared light-grey ball, tinted, with a letter and its points.
    const std::uint32_t tints[] = {0x91EC42, 0xF3217A, 0xFFC937};
    // Tints, letters and points are matched by index, and the loop bound is written separately, so
    // all four change together.
    const char* letters[] = {"W", "O", "R"};
    const char* points[] = {"7", "3", "4"};
    for (int i = 0; i < 3; ++i) {
        // Counted from the right edge: on a stage 960 wide the balls stand at 730, 815 and 900.
        auto ball = engine::make<mc_image>(w - 230 + 85.0f * static_cast<float>(i), 150.0f, "globos", true);
        ball->Imagen->set_color(tints[i]);
        ball->set_scale(0.7f);
        st.add_child(ball);
        // Letter and points are siblings of the ball, not children. They inherit neither its place
        // nor its scale, so both are repeated, and they are added later to lie on top.
        auto letter = engine::make<mc_texto_myriad_90>(ball->x(), ball->y() - 2);
        letter->set_txt_ficha();
        letter->set_scale(0.7f);
        letter->set_texto(letters[i]);
        st.add_child(letter);
        auto pts = engine::make<mc_texto_myriad_25>(ball->x() + 24, ball->y() + 22);
        pts->set_txt_ficha_points();
        pts->set_scale(0.7f);
        pts->set_texto(points[i]);
        st.add_child(pts);
    }
    auto coin_button = engine::make<mc_boton>(w / 2 - 100, 150.0f, "icon_coins", "");
    st.add_child(coin_button);

    // Footer strips, as the home screen and the map draw them.
    const std::uint32_t strips[] = {0x91EC42, 0x9138DC, 0xF3217A, 0xFFC937};
    for (int i = 0; i < 4; ++i)
        st.add_child(engine::make<mc_rectangle>(w / 4 * static_cast<float>(i), 218.0f, w / 4, 10.0f, strips[i]));

    // Every preset, in three columns, each scaled so that the widest box fits a column.
    const float top = 236, gap = 5, col_w = (w - 4 * gap) / 3;
    // The next free y of each column.
    float col_y[3] = {top, top, top};
    // 600 stands for the widest box, with 4 spare on each side. A stage 960 wide gives columns of
    // 313.3 and a ratio of 0.509, capped at 0.5; one 640 wide gives 206.7 and a scale of about
    // 0.33.
    const float scale = std::min(0.5f, (col_w - 8) / 600.0f);
    for (const auto& s : samples()) {
        // Picks the shortest column. min_element returns the first of equals, so ties go left and
        // the first three cells fill columns 0, 1 and 2.
        int c = static_cast<int>(std::min_element(col_y, col_y + 3) - col_y);
        float ch = 0;
        auto n = cell(s, scale, col_w, ch);
        n->set_position(gap + static_cast<float>(c) * (col_w + gap), col_y[c]);
        st.add_child(n);
        col_y[c] += ch + gap;
    }
}
