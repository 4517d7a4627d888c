/*
 * Sends volleys of four balls across the screen, one per lane, moved by hand. start only raises
 * the playing flag; tick counts the board's clock and sends the event that calls for a volley, and
 * spawn makes its four balls. dress places each by its lane, and move carries it across and
 * removes it on the far side.
 */
#include "display/elements/mechanics/mechanic_shooting.hpp"

#include "display/elements/mc_world.hpp"
#include "events/EventCentral.hpp"
#include "managers/manager_levels_ids.hpp"
#include "screens/zamp_game_single_ids.hpp"

void mechanic_shooting::make_ball(mc_world& board, int id, int lane) {
    auto pic = board.new_ball(id);
    // The lane must be set before add_child, since dress reads it as the ball comes on stage.
    pic->pos_shoot = lane;
    board.Holder->add_child(pic);
    board.store(id, nullptr, pic);
    board.addballs = true;
}

bool mechanic_shooting::spawn(mc_world& board, ball_launch& launch, float) const {
    for (int lane = 1; lane <= 4; ++lane) {
        make_ball(board, launch.next_id(), lane);
        launch.keep(board.fichamc);
    }
    return true;
}

void mechanic_shooting::start(ball_launch&) const {
    datos().set(manager_levels_keys::jugando, true);
}

void mechanic_shooting::move(mc_world& board) const {
    board.shootSpeed = board.setSlow ? 1 : 3;
    for (std::size_t i = 0; i < board.ficha.size(); ++i) {
        auto p = board.ficha[i].picture;  // held: a pop's listeners may grow the list
        if (!p || p->removed()) continue;
        if (p->activo) {
            const bool right = p->pos_shoot == 1 || p->pos_shoot == 3;
            p->set_x(static_cast<float>(p->x() + (right ? board.shootSpeed : -board.shootSpeed)));
        }
        // Balls start 100 outside the screen, so this limit of 200 does not remove them before
        // they have crossed.
        if (p->x() > board.width() + 200 || p->x() < -200) {
            p->activo = false;
            p->remove_ficha();
            p->remove_from_parent();
        }
    }
}

void mechanic_shooting::tick(mc_world& board) const {
    board.shootSpeed = board.setSlow ? 1 : 3;
    board.volley_clock += board.shootSpeed;
    // The clock must pass 150: at speed 3 that takes 51 ticks, in slow mode 151, so volleys stay
    // about equally far apart.
    if (board.volley_clock > 150) {
        board.volley_clock = 0;
        EventCentral::getInstance().send(ProjectEvent::CHANGE_SCREEN, zamp_game_single_ids::lanzar_balls_shooting);
    }
}

void mechanic_shooting::dress(mc_ficha_physic& ball) const {
    // With a screen height of 1000, b is 350 and the lanes lie at 350, 480, 610 and 740.
    const int b = static_cast<int>(ball.screen_height() / 2.0 - 150);
    const auto w = static_cast<float>(ball.screen_width());
    switch (ball.pos_shoot) {
        case 1:
            ball.set_position(-100, static_cast<float>(b));
            break;
        case 2:
            ball.set_position(w + 100, static_cast<float>(b + 130));
            break;
        case 3:
            ball.set_position(-100, static_cast<float>(b + 260));
            break;
        case 4:
            ball.set_position(w + 100, static_cast<float>(b + 390));
            break;
        default:
            break;
    }
}
