#pragma once
// The settings of a particle emitter, read from a JSON document in the usual particle-designer
// layout. Units are design pixels, seconds and degrees, with y growing downwards: an angle of 90
// emits straight down and a positive gravity y pulls down. Colours are 0..1 per channel.
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "engine/display/render.hpp"

namespace engine {

struct particle_color {
    float r = 1, g = 1, b = 1, a = 1;
};

struct particle_config {
    enum class kind { gravity, radial };
    kind emitter_type = kind::gravity;
    int max_particles = 100;
    float lifespan = 1, lifespan_variance = 0;
    // 0 means max_particles / lifespan, which keeps the emitter full.
    float emission_rate = 0;
    // Seconds of emission for start() without an argument; negative: until stop().
    float duration = -1;
    float source_variance_x = 0, source_variance_y = 0;
    float angle = 0, angle_variance = 0;
    // gravity emitters
    float speed = 0, speed_variance = 0;
    float gravity_x = 0, gravity_y = 0;
    float radial_acceleration = 0, radial_acceleration_variance = 0;
    float tangential_acceleration = 0, tangential_acceleration_variance = 0;
    // radial emitters
    float max_radius = 0, max_radius_variance = 0, min_radius = 0, min_radius_variance = 0;
    float rotate_per_second = 0, rotate_per_second_variance = 0;
    // every particle
    float start_size = 20, start_size_variance = 0, finish_size = 20, finish_size_variance = 0;
    float rotation_start = 0, rotation_start_variance = 0, rotation_end = 0, rotation_end_variance = 0;
    particle_color start_color{}, start_color_variance{0, 0, 0, 0};
    particle_color finish_color{}, finish_color_variance{0, 0, 0, 0};
    blend_mode blend = blend_mode::normal;

    // Reads a configuration; on a malformed one, `error` says what is wrong and nullopt comes back.
    static std::optional<particle_config> parse(const nlohmann::json& doc, std::string& error);
    static std::optional<particle_config> parse_text(std::string_view text, std::string& error);
};

}  // namespace engine
