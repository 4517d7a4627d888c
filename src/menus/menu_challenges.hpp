#pragma once
// The match list: a vertical scroll panel with elastic edges holding one row per match, newest
// first as the cloud answers them, with pull-to-refresh and a spinner while the list loads.
// Pulled down past 80 px and let go, it asks the cloud connector for the list again.
#include <memory>
#include <vector>

#include "display/elements/mc_item_challenge.hpp"
#include "display/elements/mc_loader.hpp"
#include "display/textos/mc_texto_myriad_25.hpp"
#include "engine/runtime.hpp"
#include "engine/ui/scroll_panel.hpp"
#include "events/ProjectEvent.hpp"

class menu_challenges : public engine::scroll_panel {
public:
    static constexpr float first_row_y = 80, row_spacing = 155;
    // A pull past this (strictly) refreshes; the content then stands this far down while it loads.
    static constexpr float pull_threshold = -80, refresh_inset = 40;
    // Rows made per frame while a list is built: more than the tallest stage shows at once.
    static constexpr std::size_t rows_per_frame = 24;

    menu_challenges(float width, float height);
    ~menu_challenges() override;

    // Rows change only when an answer arrives.
    void init() {}
    // A new empty row container in place of the current one.
    void crear_holder();
    // Rows for the matches, in the order given; counts the won ones into `challenges_wins`. The
    // list's length and the count are set at once; the rows are made from the top, the first
    // batch at once and a batch on each frame after it.
    void crear_turnos(const engine::list& matches);
    // Whether rows of the last answer are still to be made.
    bool building() const { return build_ != 0; }

    bool refreshing() const { return refreshing_; }
    const std::vector<std::shared_ptr<mc_item_challenge>>& rows() const { return rows_; }
    const std::shared_ptr<engine::node>& holder() const { return holder_; }

    std::shared_ptr<mc_texto_myriad_25> txt_update;
    std::shared_ptr<mc_loader> loader;

protected:
    void on_added_to_stage() override;

private:
    void on_cargar_datos(const ProjectEvent& e);
    void begin_pull();
    void watch_pull();
    void end_pull();
    void end_refresh();
    void stop_watching();
    void build_rows();
    void stop_building();

    std::shared_ptr<engine::node> holder_;
    std::vector<std::shared_ptr<mc_item_challenge>> rows_;
    bool refreshing_ = false;
    engine::runtime::frame_listener_id watch_ = 0;
    engine::runtime::frame_listener_id build_ = 0;
    std::vector<engine::value> unbuilt_;
    std::size_t next_unbuilt_ = 0;
};
