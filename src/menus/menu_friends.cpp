/*
 * Lists the friends delivered by the FACEBOOK event below an invite button. init sends the
 * request, on_facebook picks out the answer and set_friends swaps the whole row container for a
 * new one. The button sits outside that container, so it survives each replacement. on_pos_holder
 * keeps the scrolling flag in the bag up to date for the rows.
 */
#include "menus/menu_friends.hpp"

#include "conect/mc_facebook_ids.hpp"
#include "events/GlobalObjects.hpp"
#include "events/id_table.hpp"
#include "events/listen.hpp"
#include "screens/zamp_friends_ids.hpp"

menu_friends::menu_friends(float width, float height) : engine::scroll_panel(width, height) {
    set_horizontal_scrolling(false);
    set_vertical_scrolling(true);
    set_elastic(true);
    set_content_size(width, rows_y);
}

void menu_friends::on_added_to_stage() {
    engine::scroll_panel::on_added_to_stage();
    bot_invite = engine::make<mc_boton>(viewport_width() / 2, invite_y, "bot_invite", zamp_friends_ids::bot_invite);
    content()->add_child(bot_invite);
    rows = engine::make<engine::node>();
    rows->set_y(rows_y);
    content()->add_child(rows);
    auto self = std::static_pointer_cast<menu_friends>(shared_from_this());
    events::listen(ProjectEvent::FACEBOOK, self, &menu_friends::on_facebook);
    events::listen(ProjectEvent::POS_HOLDER, self, &menu_friends::on_pos_holder);
}

// Needs the panel on the stage first, since the listener that takes the answer is registered in
// on_added_to_stage.
void menu_friends::init() {
    EventCentral::getInstance().send(ProjectEvent::FACEBOOK, mc_facebook_ids::traer_amigos);
}

void menu_friends::on_facebook(const ProjectEvent& e) {
    static const events::id_table<menu_friends> table = {
        {mc_facebook_ids::friends,
         [](menu_friends& list, const ProjectEvent& ev) { list.set_friends(ev.param(mc_facebook_keys::datos)); }},
    };
    events::dispatch(table, *this, e);
}

void menu_friends::on_pos_holder(const ProjectEvent&) {
    GlobalObjects::datos.set(zamp_friends_keys::scrolling_friends, is_scrolling());
}

void menu_friends::set_friends(const engine::value& friends) {
    // A new container, so that nothing of the last list lingers.
    rows->remove_from_parent();
    rows = engine::make<engine::node>();
    rows->set_y(rows_y);
    content()->add_child(rows);
    items.clear();
    const auto list = friends.as_list();
    // Anything that is not a list counts as no friends: the old rows are gone by now and the panel
    // shrinks to the button's area.
    const std::size_t n = list ? list->size() : 0;
    for (std::size_t i = 0; i < n; ++i) {
        const engine::value& f = (*list)[i];
        // Measured inside the container, which itself starts at 250: the third row is at 310 there
        // and at 560 in the content. Three friends make the content 250 + 155 * 3 = 715 px high.
        auto row = engine::make<mc_item_friends>(viewport_width() / 2, row_spacing * static_cast<float>(i));
        rows->add_child(row);
        row->set_item(f.field("id").as_text(), f.field("first_name").as_text(),
                      f.field("picture").field("data").field("url").as_text());
        items.push_back(std::move(row));
    }
    set_content_size(viewport_width(), rows_y + row_spacing * static_cast<float>(n));
}
