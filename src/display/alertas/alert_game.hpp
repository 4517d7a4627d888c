#pragma once
// The alert layer: one dimmed overlay over the screens that shows the in-game panels, one at a
// time, each opened by its own id on "ProjectEvent.CHANGE_SCREEN". The newest opening wins; there
// is no queue. Closing it while `set_pause_alert` is set asks the running game to pause again,
// which brings its pause panel back (the hand-back after the power-up refill panel).
//
// A panel is any display container with a no-argument `init` that fills it from the data bag.
// It plugs in with one line in `on_added_to_stage`, in its place in the drawing order; the layer
// knows from the id how the panel comes in (see `entrance_for`):
//     add_panel<alert_game_rate>("init_game_rate");
// A panel opened by more than one id, or through another no-argument operation, lists them:
//     add_panel<alert_multiplayer_status>({{"init_multiplayer"}, {"fin_multiplayer", &alert_multiplayer_status::fin}});
// Something that must stay above the coin bar and go away at every opening (the prize shower)
// goes in with `add_effect`.
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "display/elements/mc_lives_coins.hpp"
#include "display/elements/mc_loader.hpp"
#include "display/mc_image.hpp"
#include "display/mc_rectangle.hpp"
#include "events/ProjectEvent.hpp"
#include "screens/zamp_module.hpp"

class alert_game : public zamp_module {
public:
    // How a panel comes in once its `init` (or other fill) has returned.
    enum class entrance {
        slide,             // up from 500 below the screen to its centre while a tilt straightens
        slide_late,        // the same, a tenth of a second later
        slide_with_coins,  // the same, with the coin bar sliding in from the left
        in_place,          // shown where it stands, untilted: the panel animates itself
    };

    // How the panel that answers `id` comes in: the layer's own table, not the panel's choice.
    static entrance entrance_for(const std::string& id);

    template <class P>
    struct opening {
        std::string id;
        void (P::*fill)() = &P::init;
    };

    alert_game();

    // The layer's openings, one per id; the bus handler calls them. An opening whose panel is
    // not plugged in does nothing.
    void init() override;  // "open_alert_init_gme": the level intro
    void init_pause();     // "open_alert_pause"
    void init_powerups();  // "open_alert_powerups"
    void init_game_rate();
    void init_show_achieve();
    void init_fin_level();
    void open_alert_init_prize();
    void open_alert_fin_prize();
    void init_blocked();  // "open_alert_blocked"
    void open_unlock();
    void open_shop_paths();
    void init_end_path();
    void init_multiplayer();
    void fin_multiplayer();
    void init_sel_oponnent();
    void init_pause_multiplayer();
    void init_loader();  // "open_alert_loading": the spinner alone
    void close_alerts();
    // Opens the panel that answers `id`; false when none does.
    bool open(const std::string& id);

    // Plugs a panel in: built once at the screen centre, drawn above the panels added before it
    // and below the coin bar, and opened by each of `ids`.
    template <class P>
    std::shared_ptr<P> add_panel(std::initializer_list<opening<P>> ids) {
        auto p = std::make_shared<P>();
        place_panel(p);
        for (const auto& o : ids) {
            auto fill = o.fill;
            std::weak_ptr<P> weak = p;
            openings_[o.id] = slot{p, entrance_for(o.id), [weak, fill] {
                                       if (auto s = weak.lock()) ((*s).*fill)();
                                   }};
        }
        return p;
    }
    template <class P>
    std::shared_ptr<P> add_panel(const std::string& id) {
        return add_panel<P>({opening<P>{id}});
    }
    // Something drawn above the coin bar that every opening hides (the prize shower).
    void add_effect(std::shared_ptr<engine::node> effect);

    // What is up now: the visible panel, or null (also while only the spinner shows).
    std::shared_ptr<engine::node> shown_panel() const;
    const std::vector<std::shared_ptr<engine::node>>& panels() const { return panels_; }
    template <class P>
    std::shared_ptr<P> panel() const {
        for (const auto& p : panels_)
            if (auto typed = std::dynamic_pointer_cast<P>(p)) return typed;
        return nullptr;
    }
    const std::shared_ptr<mc_rectangle>& curtain() const { return curtain_; }
    const std::shared_ptr<mc_loader>& loader() const { return loader_; }
    const std::shared_ptr<mc_lives_coins>& coin_bar() const { return coin_bar_; }

protected:
    void on_added_to_stage() override;

private:
    struct slot {
        std::shared_ptr<engine::node> panel;
        entrance how = entrance::slide;
        std::function<void()> fill;
    };

    void on_change_screen(const ProjectEvent& e);
    void set_alert();
    void open_slot(const slot& s);
    void place_panel(const std::shared_ptr<engine::node>& p);

    float screenWidth = 0, screenHeight = 0;
    std::shared_ptr<mc_rectangle> curtain_;
    std::shared_ptr<mc_loader> loader_;
    std::shared_ptr<mc_lives_coins> coin_bar_;
    std::vector<std::shared_ptr<engine::node>> panels_;
    std::vector<std::shared_ptr<engine::node>> effects_;
    std::unordered_map<std::string, slot> openings_;
};
