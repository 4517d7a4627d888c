#pragma once
// The ball launch of the single-player level screen: the first balls when play starts, the spawn
// chains of the continuous mechanics, the volleys and the single balls that replace picked ones,
// each as the board's mechanic makes them. The level screen owns one beside its board and keeps
// its ball list here.
//
// Every chain step is a wait on the screen's opacity, so a new chain replaces a pending step and a
// pause holds it. Nothing else may wait on that property.
#include <memory>
#include <vector>

#include "display/elements/mc_ficha_physic.hpp"
#include "display/elements/mc_world.hpp"
#include "display/elements/mechanics/board_mechanic.hpp"
#include "engine/display/node.hpp"
#include "events/listen.hpp"

class zamp_game_single_launch final : public ball_launch {
public:
    // `screen` is the level screen whose opacity carries the chain steps.
    zamp_game_single_launch(std::shared_ptr<mc_world> board, std::weak_ptr<engine::node> screen);
    ~zamp_game_single_launch() override;
    zamp_game_single_launch(const zamp_game_single_launch&) = delete;
    zamp_game_single_launch& operator=(const zamp_game_single_launch&) = delete;

    // Listens for "lanzar_balls_shooting" (CHANGE_SCREEN) and "addBall_physic" (SELECT_FICHA),
    // both only on the single-player board. Once; the level screen calls it where its own
    // listeners' order wants it.
    void listen();

    // The launch of the board's mechanic.
    void lanzar_fichas();
    // One ball or one group for the mechanic; false (and nothing made) while play is not running,
    // the game is paused or the A-Z board is up.
    bool addBall_physic();

    // The screen's ball list: the picture of every ball by id, and the next id.
    std::vector<std::shared_ptr<mc_ficha_physic>> ficha;
    int id_ficha = 0;
    // Ids restart at 0 (the list's stale entries stay until they are overwritten).
    void restart_ids() { id_ficha = 0; }

    int next_id() const override;
    void keep(const std::shared_ptr<mc_ficha_physic>& pic) override;
    bool add_ball() override;
    void repeat_chain(double seconds) override;

private:
    std::shared_ptr<mc_world> board_;
    std::weak_ptr<engine::node> screen_;
    bool listening_ = false;
    events::lifetime life_;
};
