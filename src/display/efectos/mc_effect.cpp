#include "display/efectos/mc_effect.hpp"

#include "display/keyboard/word_files.hpp"
#include "display/mc_image.hpp"

mc_effect::mc_effect(float x, float y, std::string settings, std::string picture, float seconds)
    : x_(x), y_(y), settings_(std::move(settings)), picture_(std::move(picture)), seconds_(seconds) {
    set_touchable(false);
}

void mc_effect::on_added_to_stage() {
    const auto path = word_files::root() / "particles" / (settings_ + ".json");
    // A missing or damaged file gives one line on stderr and an effect that shows nothing.
    emitter = engine::particle_emitter::from_file(path.string(), mc_image_texture(picture_));
    emitter->set_emitter_position(x_, y_);
    emitter->set_touchable(false);
    add_child(emitter);
}

void mc_effect::init() {
    if (emitter) emitter->start(seconds_);
}
