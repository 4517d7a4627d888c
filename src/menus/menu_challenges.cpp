/*
 * Shows the matches as rows in a scroll panel and lets the user ask for them again by pulling
 * down. Answers arrive as CARGAR_DATOS events and go through an id table to crear_turnos or
 * crear_holder; crear_turnos queues the records and build_rows turns them into rows over
 * successive frames. A pull runs through begin_pull, watch_pull on each frame and end_pull, and
 * end_refresh closes it once an answer is in. Both frame listeners are known by an id, 0 meaning
 * none, and each has its own stop method.
 */
#include "menus/menu_challenges.hpp"

#include <iostream>

#include "Main_ids.hpp"
#include "conect/mc_app42_ids.hpp"
#include "events/EventCentral.hpp"
#include "events/GlobalObjects.hpp"
#include "events/id_table.hpp"
#include "events/listen.hpp"
#include "menus/menu_challenges_ids.hpp"
#include "screens/zamp_challenges_ids.hpp"

menu_challenges::menu_challenges(float width, float height) : engine::scroll_panel(width, height) {
    set_horizontal_scrolling(false);
    set_vertical_scrolling(true);
    set_elastic(true);
    // Half the finger's way past an edge: a pull of 160 px reads as 80.
    set_elasticity(0.5f);
    set_content_size(width, 0);
}

// The frame callbacks hold weak pointers, so they do not keep the list alive, but they would stay
// registered with the runtime after it is gone.
menu_challenges::~menu_challenges() {
    stop_watching();
    stop_building();
}

void menu_challenges::on_added_to_stage() {
    engine::scroll_panel::on_added_to_stage();
    txt_update = engine::make<mc_texto_myriad_25>(viewport_width() / 2, -10.0f);
    txt_update->set_txt_drag_update();
    txt_update->set_visible(false);
    content()->add_child(txt_update);
    loader = engine::make<mc_loader>();
    content()->add_child(loader);
    loader->set_y(100);
    crear_holder();

    auto self = std::static_pointer_cast<menu_challenges>(shared_from_this());
    events::listen(ProjectEvent::CARGAR_DATOS, self, &menu_challenges::on_cargar_datos);
    events::listen(ProjectEvent::POS_HOLDER, self, [](menu_challenges& list, const ProjectEvent&) {
        GlobalObjects::datos.set(menu_challenges_keys::scrolling_matches, list.is_scrolling());
    });
    std::weak_ptr<menu_challenges> weak = self;
    add_begin_interaction_listener([weak] {
        if (auto s = weak.lock()) s->begin_pull();
    });
    add_end_interaction_listener([weak] {
        if (auto s = weak.lock()) s->end_pull();
    });
}

void menu_challenges::on_cargar_datos(const ProjectEvent& e) {
    // The connector's answers to a list request.
    namespace ids = mc_app42_ids;
    static const events::id_table<menu_challenges> table = {
        {ids::set_loader,
         [](menu_challenges& list, const ProjectEvent&) {
             // During a pull-to-refresh the pulled-down content already shows the wait, so the
             // spinner is not started as well.
             if (!list.refreshing_) list.loader->init();
         }},
        {ids::turnos,
         [](menu_challenges& list, const ProjectEvent& ev) {
             list.end_refresh();
             list.loader->loader_stop();
             const auto matches = ev.param(mc_app42_keys::turnos).as_list();
             if (!matches) std::cerr << "wendrake: the match list came without its matches; the list is left empty\n";
             list.crear_turnos(matches ? *matches : engine::list{});
         }},
        {ids::sin_turnos,
         [](menu_challenges& list, const ProjectEvent&) {
             list.crear_holder();
             list.end_refresh();
             list.loader->loader_stop();
         }},
        // The store could not answer: the rows shown stay, only the waiting ends.
        {ids::turnos_fallidos,
         [](menu_challenges& list, const ProjectEvent&) {
             list.end_refresh();
             list.loader->loader_stop();
         }},
    };
    events::dispatch(table, *this, e);
}

void menu_challenges::crear_holder() {
    // Must come first: rows still queued from the previous answer would otherwise be built into
    // the new container.
    stop_building();
    if (holder_) content()->remove_child(holder_);
    rows_.clear();
    holder_ = engine::make<engine::node>();
    // Under the pull text and the spinner.
    content()->add_child_at(holder_, 0);
    set_content_size(viewport_width(), 0);
}

void menu_challenges::crear_turnos(const engine::list& matches) {
    auto& datos = GlobalObjects::datos;
    crear_holder();
    int wins = 0;
    const engine::value local = datos.get(mc_app42_keys::localPlayer_id);
    for (const auto& match : matches) {
        if (!match.is_record()) {
            std::cerr << "wendrake: a match of the list is not a record; it is left out\n";
            continue;
        }
        // Only records are queued, so the queue's size is also the number of rows, and a skipped
        // entry leaves no gap.
        unbuilt_.push_back(match);
        // Wins are read from the record itself, so the total is complete before the later rows
        // exist.
        if (mc_item_challenge::look_of(match, local).won) ++wins;
    }
    datos.set(zamp_challenges_keys::challenges_wins, wins);
    // Sent after the count is in the bag, so that whoever answers it can read the new number.
    EventCentral::getInstance().send(ProjectEvent::CHANGE_SCREEN, mc_app42_ids::update_wins);
    // Taken before build_rows, which empties the queue when it finishes. Three matches give 80 * 2
    // + 155 * 2 = 470 px; an empty list gives 0 rather than the two margins.
    const float rows = static_cast<float>(unbuilt_.size());
    set_content_size(viewport_width(), rows > 0 ? first_row_y * 2 + row_spacing * (rows - 1) : 0);
    // The first rows (more than the tallest view holds) now, the rest a batch a frame: a long
    // list never holds one frame up.
    build_rows();
    // A list of up to 24 rows is already finished here and its queue cleared, so 0 < 0 fails and
    // no listener is added. With 30 matches, 24 rows exist now and the next frame makes the other
    // 6.
    if (next_unbuilt_ < unbuilt_.size()) {
        std::weak_ptr<menu_challenges> weak = std::static_pointer_cast<menu_challenges>(shared_from_this());
        build_ = engine::runtime::current().add_frame_listener([weak](float) {
            if (auto s = weak.lock()) s->build_rows();
        });
    }
}

void menu_challenges::build_rows() {
    const float x = static_cast<float>(GlobalObjects::datos.get_int(Main_keys::screenWidth)) / 2;
    for (std::size_t n = 0; n < rows_per_frame && next_unbuilt_ < unbuilt_.size(); ++n, ++next_unbuilt_) {
        // The rows made so far give the slot, so the position carries on across batches: the 25th
        // row stands at 80 + 155 * 24 = 3800.
        const float y = first_row_y + row_spacing * static_cast<float>(rows_.size());
        auto row = engine::make<mc_item_challenge>(x, y);
        holder_->add_child(row);
        row->set_item(unbuilt_[next_unbuilt_]);
        rows_.push_back(row);
    }
    if (next_unbuilt_ >= unbuilt_.size()) stop_building();
}

// Drops the queue together with the listener, so it serves both for a finished build and for one
// cut short by a new answer. The runtime is checked because the destructor also comes through here
// and may run after the runtime has ended.
void menu_challenges::stop_building() {
    if (build_ && engine::runtime::exists()) engine::runtime::current().remove_frame_listener(build_);
    build_ = 0;
    unbuilt_.clear();
    next_unbuilt_ = 0;
}

void menu_challenges::begin_pull() {
    if (refreshing_) return;
    txt_update->set_texto("Pull down to refresh");
    txt_update->set_visible(true);
    // A second begin without an end between them would otherwise overwrite the id and leave the
    // first listener running.
    stop_watching();
    std::weak_ptr<menu_challenges> weak = std::static_pointer_cast<menu_challenges>(shared_from_this());
    watch_ = engine::runtime::current().add_frame_listener([weak](float) {
        if (auto s = weak.lock()) s->watch_pull();
    });
}

void menu_challenges::watch_pull() {
    // Once armed it stays armed until the finger is lifted.
    if (vertical_scroll_position() < pull_threshold) txt_update->set_texto("Release to refresh...");
}

void menu_challenges::end_pull() {
    stop_watching();
    // Positions above the top edge are negative: letting go at -100 refreshes, at exactly -80 it
    // does not.
    if (vertical_scroll_position() < pull_threshold) {
        refreshing_ = true;
        txt_update->set_texto("");
        txt_update->set_visible(true);
        auto self = shared_from_this();
        // The list is requested when the content has settled at its inset, half a second after the
        // release, so the answer's end_refresh does not compete with this tween.
        engine::runtime::current().tweens().to(self, 0.5f, {{"topInset", refresh_inset}}, {.on_complete = [] {
                                                   EventCentral::getInstance().send(ProjectEvent::APP42_EVENTS,
                                                                                    mc_app42_ids::cargar_turnos);
                                               }});
    } else {
        txt_update->set_visible(false);
    }
}

// Also runs for answers that no pull asked for; the inset then simply glides to the 0 it already
// has.
void menu_challenges::end_refresh() {
    refreshing_ = false;
    txt_update->set_visible(false);
    engine::runtime::current().tweens().to(shared_from_this(), 0.3f, {{"topInset", 0.0f}}, {.delay = 0.1f});
}

void menu_challenges::stop_watching() {
    if (watch_ && engine::runtime::exists()) engine::runtime::current().remove_frame_listener(watch_);
    watch_ = 0;
}
