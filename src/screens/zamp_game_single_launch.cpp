#include "screens/zamp_game_single_launch.hpp"

#include <cmath>

#include "engine/runtime.hpp"
#include "events/EventCentral.hpp"
#include "events/GlobalObjects.hpp"

namespace {

engine::bag& datos() {
    return GlobalObjects::datos;
}

double draw_random() {
    return engine::runtime::current().random().next_double();
}

// Rounded to the nearest whole number, halves up.
int nearest(double x) {
    return static_cast<int>(std::floor(x + 0.5));
}

bool single_board() {
    return datos().get_text("board_type_game") == "SINGLE";
}

}  // namespace

zamp_game_single_launch::zamp_game_single_launch(std::shared_ptr<mc_world> board, std::weak_ptr<engine::node> screen)
    : board_(std::move(board)), screen_(std::move(screen)) {}

zamp_game_single_launch::~zamp_game_single_launch() {
    *alive_ = false;
}

void zamp_game_single_launch::listen() {
    if (listening_) return;
    listening_ = true;
    std::weak_ptr<bool> alive = alive_;
    auto& bus = EventCentral::getInstance();
    bus.addEventListener(ProjectEvent::CHANGE_SCREEN, [this, alive](const ProjectEvent& e) {
        auto a = alive.lock();
        if (!a || !*a || e.id_text() != "lanzar_balls_shooting" || !single_board()) return;
        auto& d = datos();
        if (d.get_bool("jugando") && d.get_text("mechanics") == "SHOOTING" && !d.get_bool("pause")) addBall_physic();
    });
    bus.addEventListener(ProjectEvent::SELECT_FICHA, [this, alive](const ProjectEvent& e) {
        auto a = alive.lock();
        if (a && *a && e.id_text() == "addBall_physic" && single_board()) addBall_physic();
    });
}

void zamp_game_single_launch::store(const std::shared_ptr<mc_ficha_physic>& pic) {
    const auto i = static_cast<std::size_t>(id_ficha);
    if (i >= ficha.size()) ficha.resize(i + 1);
    ficha[i] = pic;
    ++id_ficha;
}

void zamp_game_single_launch::hero_ball(float x) {
    board_->addBall_hero(id_ficha);
    if (board_->fichamc) board_->fichamc->set_x(x);
    store(board_->fichamc);
}

bool zamp_game_single_launch::addBall_physic() {
    auto& d = datos();
    if (!board_ || !d.get_bool("jugando") || d.get_bool("pause") || d.get_bool("power_board_active")) return false;
    const std::string mech = d.get_text("mechanics");
    const auto W = static_cast<float>(d.get_int("screenWidth"));
    if (mech == "NORMAL") {
        board_->addBall_normal(id_ficha);
        store(board_->fichamc);
    } else if (mech == "DROP") {
        board_->addBall_drop(id_ficha);
        store(board_->fichamc);
    } else if (mech == "ANAGRAM") {
        board_->addBall_anagram(id_ficha);
        store(board_->fichamc);
    } else if (mech == "HERO") {
        const int k = nearest(draw_random() * 5) + 1;
        const float left = W / 2 - 200, centre = W / 2, right = W / 2 + 200;
        if (k == 1) {
            hero_ball(left);
            hero_ball(centre);
        } else if (k == 2) {
            hero_ball(left);
            hero_ball(right);
        } else if (k == 3) {
            hero_ball(centre);
            hero_ball(right);
        } else {
            ballhero_sola();
        }
    } else if (mech == "FIREWORKS") {
        board_->addBall_fireworks(id_ficha);
        if (board_->fichamc) board_->fichamc->set_x(W / 2);
        store(board_->fichamc);
    } else if (mech == "BUBBLES") {
        board_->addBall_bubbles(id_ficha);
        if (board_->fichamc) board_->fichamc->set_x(static_cast<float>(100 + draw_random() * (W - 200)));
        store(board_->fichamc);
    } else if (mech == "SHOOTING") {
        for (int lane = 1; lane <= 4; ++lane) {
            board_->addBall_shooting(id_ficha, lane);
            store(board_->fichamc);
        }
    } else {
        return false;
    }
    return true;
}

void zamp_game_single_launch::ballhero_sola() {
    const auto W = static_cast<float>(datos().get_int("screenWidth"));
    const int m = nearest(draw_random() * 2) + 1;
    hero_ball(m == 1 ? W / 2 - 200 : (m == 2 ? W / 2 : W / 2 + 200));
}

void zamp_game_single_launch::schedule(step_fn step, double seconds) {
    auto screen = screen_.lock();
    if (!screen) return;
    std::weak_ptr<bool> alive = alive_;
    engine::runtime::current().tweens().to(screen, static_cast<float>(seconds), {{"alpha", screen->alpha()}},
                                           {.on_complete = [this, alive, step] {
                                                auto a = alive.lock();
                                                if (a && *a) (this->*step)();
                                            }});
}

void zamp_game_single_launch::lanzar_balls_drop() {
    auto& d = datos();
    if (id_ficha >= d.get_int("level_letters") || d.get_text("mechanics") != "DROP") return;
    addBall_physic();
    schedule(&zamp_game_single_launch::lanzar_balls_drop, 0.3);
}

void zamp_game_single_launch::lanzar_balls_hero() {
    auto& d = datos();
    if (!d.get_bool("jugando") || d.get_text("mechanics") != "HERO") return;
    addBall_physic();
    schedule(&zamp_game_single_launch::lanzar_balls_hero, d.get_real("create_hero", 0.4));
}

void zamp_game_single_launch::lanzar_balls_fireworks() {
    auto& d = datos();
    if (!d.get_bool("jugando") || d.get_text("mechanics") != "FIREWORKS") return;
    addBall_physic();
    schedule(&zamp_game_single_launch::lanzar_balls_fireworks, d.get_real("create_fire", 0.3));
}

void zamp_game_single_launch::lanzar_balls_bubbles() {
    auto& d = datos();
    if (!d.get_bool("jugando") || d.get_text("mechanics") != "BUBBLES") return;
    addBall_physic();
    schedule(&zamp_game_single_launch::lanzar_balls_bubbles, d.get_real("create_bubble", 0.4));
}

void zamp_game_single_launch::lanzar_balls_anagram() {
    const auto letters = datos().get_int("level_letters");
    while (id_ficha < letters)
        if (!addBall_physic()) break;
}

void zamp_game_single_launch::lanzar_fichas() {
    auto& d = datos();
    const std::string mech = d.get_text("mechanics");
    if (mech == "NORMAL") {
        const auto n = d.get_int("level_letters");
        for (std::int64_t i = 0; i < n; ++i) {
            d.set("jugando", true);
            addBall_physic();
        }
    } else if (mech == "DROP") {
        lanzar_balls_drop();
    } else if (mech == "HERO") {
        d.set("jugando", true);
        lanzar_balls_hero();
    } else if (mech == "FIREWORKS") {
        d.set("jugando", true);
        lanzar_balls_fireworks();
    } else if (mech == "BUBBLES") {
        d.set("jugando", true);
        lanzar_balls_bubbles();
    } else if (mech == "SHOOTING") {
        d.set("jugando", true);
    } else if (mech == "ANAGRAM") {
        d.set("jugando", true);
        lanzar_balls_anagram();
    }
}
