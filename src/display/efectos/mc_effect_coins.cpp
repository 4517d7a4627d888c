#include "display/efectos/mc_effect_coins.hpp"

#include "display/keyboard/word_files.hpp"
#include "engine/runtime.hpp"

mc_effect_coins::mc_effect_coins(float x, float y) {
    set_position(x, y);
    set_touchable(false);
}

void mc_effect_coins::on_added_to_stage() {
    // A missing or damaged settings file says so on stderr and leaves an emitter that stays idle.
    emitter = engine::particle_emitter::from_file((word_files::root() / settings_path).string(),
                                                  engine::runtime::assets().get_texture("particle_coin"));
    emitter->set_touchable(false);
    add_child(emitter);
}

void mc_effect_coins::init() {
    if (emitter) emitter->start(burst_seconds);
}
