/*
 * Turns requests for balls into calls on the board's mechanic, which decides what to make and
 * when. The two bus events and the mechanic's own add_ball meet in addBall_physic, so its play,
 * pause and A-Z board checks cover them all. The mechanic is handed this object and reports back
 * through keep, which files each ball, and repeat_chain, which times its next step.
 */
#include "screens/zamp_game_single_launch.hpp"

#include "Main_ids.hpp"
#include "display/elements/mechanics/board_mechanic.hpp"
#include "engine/runtime.hpp"
#include "events/EventCentral.hpp"
#include "events/GlobalObjects.hpp"
#include "managers/level_state.hpp"
#include "managers/manager_levels_ids.hpp"
#include "screens/zamp_game_single_ids.hpp"

namespace {

using level_state::datos;

using level_state::single_board;

}  // namespace

zamp_game_single_launch::zamp_game_single_launch(std::shared_ptr<mc_world> board, std::weak_ptr<engine::node> screen)
    : board_(std::move(board)), screen_(std::move(screen)) {}

zamp_game_single_launch::~zamp_game_single_launch() = default;

void zamp_game_single_launch::listen() {
    // A second subscription would make two balls for each event.
    if (listening_) return;
    listening_ = true;
    events::listen(ProjectEvent::CHANGE_SCREEN, *this, life_, [](zamp_game_single_launch& me, const ProjectEvent& e) {
        if (e.id_text() != zamp_game_single_ids::lanzar_balls_shooting || !single_board()) return;
        auto& d = datos();
        if (d.get_bool(manager_levels_keys::jugando) && me.board_ && me.board_->rules().fires_volleys() &&
            !d.get_bool(manager_levels_keys::pause))
            me.addBall_physic();
    });
    events::listen(ProjectEvent::SELECT_FICHA, *this, life_, [](zamp_game_single_launch& me, const ProjectEvent& e) {
        if (e.id_text() == zamp_game_single_ids::addBall_physic && single_board()) me.addBall_physic();
    });
}

// Files the ball under the current id, then advances it. With id 3 and three entries the list
// grows to four; after restart_ids the ball at id 0 replaces the old entry there.
void zamp_game_single_launch::keep(const std::shared_ptr<mc_ficha_physic>& pic) {
    const auto i = static_cast<std::size_t>(id_ficha);
    if (i >= ficha.size()) ficha.resize(i + 1);
    ficha[i] = pic;
    ++id_ficha;
}

int zamp_game_single_launch::next_id() const {
    return id_ficha;
}

bool zamp_game_single_launch::add_ball() {
    return addBall_physic();
}

bool zamp_game_single_launch::addBall_physic() {
    auto& d = datos();
    if (!board_ || !d.get_bool(manager_levels_keys::jugando) || d.get_bool(manager_levels_keys::pause) ||
        d.get_bool(zamp_game_single_keys::power_board_active))
        return false;
    return board_->rules().spawn(*board_, *this, static_cast<float>(d.get_int(Main_keys::screenWidth)));
}

void zamp_game_single_launch::repeat_chain(double seconds) {
    // The step belongs to the mechanic that asked for it: a board set up since for another one
    // lets it lapse.
    const board_mechanic* owner = &board_->rules();
    auto screen = screen_.lock();
    if (!screen) return;
    // The target is the opacity the screen already has, so nothing changes on show and the tween
    // serves as a timer.
    engine::runtime::current().tweens().to(screen, static_cast<float>(seconds), {{"alpha", screen->alpha()}},
                                           {.on_complete = [this, alive = life_.watch(), owner] {
                                               // The lifetime test comes first because board_
                                               // belongs to this object and must not be read once
                                               // it is destroyed.
                                               if (!alive.expired() && &board_->rules() == owner)
                                                   owner->chain_step(*this);
                                           }});
}

void zamp_game_single_launch::lanzar_fichas() {
    if (board_) board_->rules().start(*this);
}
